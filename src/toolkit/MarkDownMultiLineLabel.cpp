/*
 * Shows markdown in a read-only text view that fills the widget and reports the height the text
 * needs. setMarkdown() has Qt parse the source, copies the parsed text without its breaks, then
 * inserts breaks where blockBreaks() locates the ends of source lines. One font is laid over the
 * result, bold when the source starts with '#'. A new text or a new width invalidates the
 * intrinsic size, which is then measured at the current width.
 */
#include "toolkit/MarkDownMultiLineLabel.h"

#include "toolkit/ViewConstraints.h"

#include "platform/layout/LayoutView.h"
#include "platform/qt/ColorConversion.h"

#include <QAbstractTextDocumentLayout>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace {

// Trims spaces and tabs (not line breaks) at both ends.
QString trimmed(const QString& text) {
    // Separator_Space covers more than the ordinary space, for example the no-break space.
    auto blank = [](QChar c) { return c == '\t' || c.category() == QChar::Separator_Space; };
    int start = 0;
    int end = int(text.size());
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// Splitting an empty text still gives one empty line, so the list is never empty.
QStringList linesOf(const std::string& markdown) {
    return QString::fromStdString(markdown).split('\n');
}
} // namespace

MarkDownMultiLineLabel::MarkDownMultiLineLabel(QWidget* parent)
    : QWidget(parent) {
    setGeometry(0, 0, 0, 0);
    configureTextView();
}

void MarkDownMultiLineLabel::configureTextView() {
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    LayoutView::of(this)->intrinsicContentSizeProvider = [this] { return intrinsicContentSize(); };
    m_textView = new QTextEdit();
    LayoutView::of(m_textView)->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textView->setReadOnly(true);
    m_textView->setTextInteractionFlags(Qt::NoTextInteraction);
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setAttribute(Qt::WA_TranslucentBackground);
    m_textView->viewport()->setAutoFillBackground(false);
    m_textView->setStyleSheet("background: transparent");
    // Without scroll bars the text wraps at the full width, and whatever exceeds the widget's
    // height is cut off; the intrinsic height is what makes room for it.
    m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->setLineWrapMode(QTextEdit::WidgetWidth);
    // With no margin, the document height measured in intrinsicContentSize() is that of the text
    // alone.
    m_textView->document()->setDocumentMargin(0);
    m_textView->setFocusPolicy(Qt::NoFocus);
    setTextColor(m_textColor);
    addView(this, m_textView, [](LayoutConstraintMaker& make) { make.fillContainer(); });
}

void MarkDownMultiLineLabel::setTextColor(const Color& color) {
    // Stored before the check so that configureTextView() can apply it once the text view exists.
    m_textColor = color;
    if (!m_textView)
        return;
    QPalette colours = m_textView->palette();
    colours.setColor(QPalette::Text, toQColor(color));
    m_textView->setPalette(colours);
}

std::optional<QFont> MarkDownMultiLineLabel::font() const {
    if (!m_textView)
        return std::nullopt;
    return m_textView->document()->defaultFont();
}

// Lasts until the next setMarkdown(), which sets the default font anew.
void MarkDownMultiLineLabel::setFont(const QFont& font) {
    if (m_textView)
        m_textView->document()->setDefaultFont(font);
}

// Line breaks are not trimmed, so "  # Title" counts as titled but a text with an empty line
// before the '#' does not.
bool MarkDownMultiLineLabel::isTitled(const std::string& markdown) {
    return trimmed(QString::fromStdString(markdown)).startsWith('#');
}

// Two spaces before a newline make a hard break in markdown, where a bare newline within a
// paragraph is a soft one. They are added only between two plain lines: "a", "b", "- c" becomes "a
// \nb\n- c".
std::string MarkDownMultiLineLabel::preprocess(const std::string& markdown) {
    const QStringList lines = linesOf(markdown);
    auto ownParagraph = [](const QString& line) {
        const QString t = trimmed(line);
        return t.isEmpty() || t.startsWith('-') || t.startsWith('#');
    };
    QString joined = lines.value(0);
    for (int i = 1; i < lines.size(); ++i) {
        const bool plain = !ownParagraph(lines[i - 1]) && !ownParagraph(lines[i]);
        joined += plain ? QStringLiteral("  \n") : QStringLiteral("\n");
        joined += lines[i];
    }
    return joined.toStdString();
}

// Returns pairs of a position in the parsed text and the number of breaks to insert there. For
// "One\n\nTwo\nThree", parsed as "OneTwoThree", One ends at 3 before an empty line, giving (3, 2),
// and Two ends at 6, giving (6, 1). The point after Three is dropped.
std::vector<std::pair<int, int>> MarkDownMultiLineLabel::blockBreaks(const std::string& markdown,
                                                                     const QString& parsed) {
    const QStringList lines = linesOf(markdown);
    std::vector<std::pair<int, int>> points;
    int position = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QString text = trimmed(lines[i]);
        if (text.isEmpty())
            continue;
        if (text.startsWith("- "))
            text = text.mid(2);
        // Removes bold markers only when they enclose the whole line. The size check covers "**",
        // "***" and "****", which have nothing between the markers.
        if (text.startsWith("**") && text.endsWith("**"))
            text = text.size() <= 4 ? QString() : text.mid(2, text.size() - 4);
        // An empty text is never found.
        const int found = text.isEmpty() ? -1 : int(parsed.indexOf(text, position, Qt::CaseSensitive));
        // A line not found literally gets no break and leaves the position alone, so later lines
        // are still searched from the last match. Searching onward from there lets repeated lines
        // match successive occurrences.
        if (found < 0)
            continue;
        position = found + int(text.size());
        const bool last = i + 1 >= lines.size();
        const int count = !last && trimmed(lines[i + 1]).isEmpty() ? 2 : 1;
        points.emplace_back(position, count);
    }
    // Drops the point of the last line found, so no break trails the text.
    if (!points.empty())
        points.pop_back();
    return points;
}

void MarkDownMultiLineLabel::setMarkdown(const std::string& markdown) {
    if (!m_textView)
        return;
    const bool titled = isTitled(markdown);

    QTextDocument parsedDocument;
    parsedDocument.setMarkdown(QString::fromStdString(preprocess(markdown)),
                               QTextDocument::MarkdownDialectCommonMark);

    // The parsed text with its blocks next to each other and no breaks of its
    // own (hard breaks included): the breaks come from the author's lines.
    QTextDocument* shown = m_textView->document();
    shown->clear();
    QTextCursor cursor(shown);
    // Only text and character formats are copied. Block and list formats stay behind, so list
    // bullets do not appear.
    for (QTextBlock block = parsedDocument.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (!piece.isValid())
                continue;
            QString text = piece.text();
            text.remove(QChar(0x2028));
            cursor.insertText(text, piece.charFormat());
        }
    }

    const auto breaks = blockBreaks(markdown, shown->toPlainText());
    // Positions refer to the text before any insertion. Going from back to front keeps the earlier
    // ones valid: inserting at 6 first leaves 3 where it was.
    for (auto point = breaks.rbegin(); point != breaks.rend(); ++point) {
        QTextCursor at(shown);
        at.setPosition(point->first);
        at.insertText(QString(point->second, QChar('\n')), QTextCharFormat());
    }

    QFont font = systemFontOfSize(systemFontSizeForControlSize(controlSize));
    if (titled)
        font.setWeight(QFont::Bold);
    QTextCursor all(shown);
    all.select(QTextCursor::Document);
    QTextCharFormat format;
    // FontPropertiesAll sets every font property, weight and slant included, so a bold run inside
    // the text ends up in the same weight as the rest.
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    all.mergeCharFormat(format);
    // The default font is what font() reports, and it also sets the line height of an empty
    // document.
    shown->setDefaultFont(font);

    LayoutView::of(this)->invalidateIntrinsicContentSize();
}

std::string MarkDownMultiLineLabel::displayedText() const {
    return m_textView ? m_textView->document()->toPlainText().toStdString() : std::string();
}

QSizeF MarkDownMultiLineLabel::intrinsicContentSize() const {
    if (!m_textView)
        return QSizeF(-1, -1);
    QTextDocument* document = m_textView->document();
    // Before the first layout the width is 0; the document then keeps the text width it had.
    if (width() > 0)
        document->setTextWidth(width());
    const double height = document->documentLayout()->documentSize().height();
    // Rounded up so that a fractional height, say 33.2, gets 34 and the last line is not clipped.
    return QSizeF(-1, std::ceil(height));
}

void MarkDownMultiLineLabel::resizeEvent(QResizeEvent* event) {
    // A change of height alone is ignored below: it cannot rewrap the text, and the layout makes
    // such changes in answer to the intrinsic height.
    QWidget::resizeEvent(event);
    // A new width lays the text out anew, so its height may change.
    if (event->oldSize().width() != event->size().width())
        LayoutView::of(this)->invalidateIntrinsicContentSize();
}
