#pragma once

#include "toolkit/BrickType.h"
#include "toolkit/ControlSize.h"
#include "toolkit/Wall.h"

#include "platform/core/Color.h"

#include <QFont>
#include <QMarginsF>
#include <QSizeF>

#include <string>

// A label of one line of text, built as a wall (so it owns a factory, which
// becomes the current factory when the label is made). It draws its text
// itself inside fixed insets, in the label font of its control size, and its
// intrinsic height is that font's height plus the insets, whatever the text.
class SingleLineLabel : public Wall, public BrickType {
    Q_OBJECT
public:
    // The original platform's line-break modes.
    static constexpr int clippingLineBreakMode = 2;
    static constexpr int truncatingHeadLineBreakMode = 3;
    static constexpr int truncatingTailLineBreakMode = 4;
    static constexpr int truncatingMiddleLineBreakMode = 5;

    explicit SingleLineLabel(const std::string& title);

    // Labels are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // The label fonts of the three control sizes, made on first use.
    static const QFont& regularFont();
    static const QFont& smallFont();
    static const QFont& miniFont();

    // Insets of the text: top 2, left 0, bottom 2, right 0. Writing this and
    // the fields below neither redraws the label nor changes its intrinsic size.
    QMarginsF textInsets;
    // The control size the text is drawn at.
    ControlSize size = ControlSize::regular;
    Color textColor = Color::textColor();
    Qt::Alignment textAlignment = Qt::AlignLeft;
    int lineBreakMode = truncatingTailLineBreakMode;

    const std::string& stringValue() const { return m_stringValue; }
    // Stores the text and queues a redraw on the main queue.
    void setStringValue(const std::string& value);

    // The font for `size`.
    const QFont& labelFont() const;

    SingleLineLabel& small() override;
    SingleLineLabel& regular();
    SingleLineLabel& mini() override;
    SingleLineLabel& leftAligned();
    SingleLineLabel& rightAligned();
    SingleLineLabel& centered();
    SingleLineLabel& truncateHead();
    SingleLineLabel& truncateTail();
    SingleLineLabel& truncateMiddle();
    SingleLineLabel& noTruncation();

    // No intrinsic width; the font's height plus the top and bottom insets.
    QSizeF intrinsicContentSize() const;
    // The text as drawn into `width` points under the line-break mode.
    QString displayedText(double width) const;

    void draw(QPainter& painter, const QRectF& dirtyRect) override;

private:
    std::string m_stringValue;
};
