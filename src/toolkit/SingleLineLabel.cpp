/*
 * Draws one line of text inside insets and measures its height for layout. Measuring, shortening
 * and drawing all take their font from labelFont(), so the three agree on the text's size. The
 * chained setters only write fields, which the next measurement or draw reads. A new text is
 * stored at once, while its redraw goes through the main queue.
 */
#include "toolkit/SingleLineLabel.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/MainQueue.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>

namespace {

QFont labelFontFor(ControlSize size) {
    return systemFontOfSize(systemFontSizeForControlSize(size));
}
} // namespace

// The title is stored directly, so construction queues no redraw. The insets are given as left,
// top, right, bottom. The provider calls back into the label, so each request sees the control
// size of that moment.
SingleLineLabel::SingleLineLabel(const std::string& title)
    : textInsets(0, 2, 0, 2)
    , m_stringValue(title) {
    LayoutView::of(this)->intrinsicContentSizeProvider = [this] { return intrinsicContentSize(); };
}

void SingleLineLabel::initWithCoder() {
    fatal("init(coder:) has not been implemented");
}

// The static font is built on the first call and kept until the program ends, so the returned
// reference stays valid and later calls cost nothing.
const QFont& SingleLineLabel::regularFont() {
    static const QFont font = labelFontFor(ControlSize::regular);
    return font;
}

const QFont& SingleLineLabel::smallFont() {
    static const QFont font = labelFontFor(ControlSize::small);
    return font;
}

const QFont& SingleLineLabel::miniFont() {
    static const QFont font = labelFontFor(ControlSize::mini);
    return font;
}

const QFont& SingleLineLabel::labelFont() const {
    switch (size) {
    case ControlSize::small:
        return smallFont();
    case ControlSize::mini:
        return miniFont();
    case ControlSize::regular:
        break;
    }
    return regularFont();
}

void SingleLineLabel::setStringValue(const std::string& value) {
    m_stringValue = value;
    // Redrawn after the current event, even on the main thread; a label gone by then is skipped.
    QPointer<SingleLineLabel> label(this);
    // The queued block carries no text: draw() reads the stored string when it runs, so after
    // several quick changes the last one is shown.
    MainQueue::async([label] {
        if (label)
            label->update();
    });
}

// The -1 means no intrinsic width. With a font 15 high and the default insets the height is 15 + 2
// + 2 = 19; the text plays no part, so changing it needs no new layout.
QSizeF SingleLineLabel::intrinsicContentSize() const {
    const QFontMetricsF metrics(labelFont());
    return QSizeF(-1, metrics.height() + textInsets.top() + textInsets.bottom());
}

QString SingleLineLabel::displayedText(double width) const {
    const QString text = QString::fromStdString(m_stringValue);
    const QFontMetricsF metrics(labelFont());
    // Text that fits the width comes back from elidedText() unchanged; otherwise an ellipsis
    // replaces the part named by the mode.
    switch (lineBreakMode) {
    case truncatingHeadLineBreakMode:
        return metrics.elidedText(text, Qt::ElideLeft, width);
    case truncatingTailLineBreakMode:
        return metrics.elidedText(text, Qt::ElideRight, width);
    case truncatingMiddleLineBreakMode:
        return metrics.elidedText(text, Qt::ElideMiddle, width);
    default:
        // Clipped by the drawing rectangle.
        return text;
    }
}

void SingleLineLabel::draw(QPainter& painter, const QRectF& dirtyRect) {
    Wall::draw(painter, dirtyRect);
    // In the widget's y-down coordinates the top inset is at the top.
    const QRectF textRect(textInsets.left(), textInsets.top(),
                          width() - textInsets.left() - textInsets.right(),
                          height() - textInsets.top() - textInsets.bottom());
    // Insets can use up a small label entirely; stopping here also keeps a negative width from
    // reaching displayedText().
    if (textRect.width() <= 0 || textRect.height() <= 0)
        return;
    // The clip, font and pen set below belong to the caller's painter, so they are undone by
    // restore().
    painter.save();
    painter.setClipRect(textRect);
    painter.setFont(labelFont());
    painter.setPen(toQColor(textColor));
    // TextSingleLine makes line breaks in the string print as spaces, which keeps the text on one
    // line.
    painter.drawText(textRect, int(textAlignment | Qt::AlignTop | Qt::TextSingleLine),
                     displayedText(textRect.width()));
    painter.restore();
}

SingleLineLabel& SingleLineLabel::small() {
    size = ControlSize::small;
    return *this;
}

SingleLineLabel& SingleLineLabel::regular() {
    size = ControlSize::regular;
    return *this;
}

SingleLineLabel& SingleLineLabel::mini() {
    size = ControlSize::mini;
    return *this;
}

// The alignment setters store a horizontal flag alone, because draw() adds the vertical one
// itself.
SingleLineLabel& SingleLineLabel::leftAligned() {
    textAlignment = Qt::AlignLeft;
    return *this;
}

SingleLineLabel& SingleLineLabel::rightAligned() {
    textAlignment = Qt::AlignRight;
    return *this;
}

SingleLineLabel& SingleLineLabel::centered() {
    textAlignment = Qt::AlignHCenter;
    return *this;
}

SingleLineLabel& SingleLineLabel::truncateHead() {
    lineBreakMode = truncatingHeadLineBreakMode;
    return *this;
}

SingleLineLabel& SingleLineLabel::truncateTail() {
    lineBreakMode = truncatingTailLineBreakMode;
    return *this;
}

SingleLineLabel& SingleLineLabel::truncateMiddle() {
    lineBreakMode = truncatingMiddleLineBreakMode;
    return *this;
}

// This mode takes the default branch of displayedText(), so the full text is drawn and the clip
// cuts it.
SingleLineLabel& SingleLineLabel::noTruncation() {
    lineBreakMode = clippingLineBreakMode;
    return *this;
}
