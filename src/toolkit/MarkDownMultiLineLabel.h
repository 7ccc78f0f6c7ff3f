#pragma once

#include "toolkit/ControlSize.h"

#include "platform/core/Color.h"

#include <QFont>
#include <QSizeF>
#include <QWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QTextEdit;

// A short Markdown text shown over several lines: a non-editable,
// non-selectable, transparent text view fills the label, and the label's
// intrinsic height is the height of the laid-out text, so it grows with its
// content. The author's line breaks are kept.
class MarkDownMultiLineLabel : public QWidget {
    Q_OBJECT
public:
    explicit MarkDownMultiLineLabel(QWidget* parent = nullptr);

    // Chooses the font size at the next `setMarkdown`.
    ControlSize controlSize = ControlSize::regular;

    const Color& textColor() const { return m_textColor; }
    // Also recolours the text shown.
    void setTextColor(const Color& color);

    // The text view's font.
    std::optional<QFont> font() const;
    void setFont(const QFont& font);

    // Replaces the text shown by the Markdown's.
    void setMarkdown(const std::string& markdown);

    // The text shown, as plain text.
    std::string displayedText() const;
    QTextEdit* textView() const { return m_textView; }

    // No intrinsic width; the height of the laid-out text at the label's width.
    QSizeF intrinsicContentSize() const;

    // The steps of `setMarkdown`, exposed for their own sake.
    // Whether the text, trimmed, begins with "#".
    static bool isTitled(const std::string& markdown);
    // The lines joined so that plain neighbours are parted by a hard line break.
    static std::string preprocess(const std::string& markdown);
    // The (position, count) line breaks to insert into the parsed text after
    // the blocks found again there, the last one left out.
    static std::vector<std::pair<int, int>> blockBreaks(const std::string& markdown, const QString& parsed);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void configureTextView();

    QTextEdit* m_textView = nullptr;
    Color m_textColor = Color::textColor();
};
