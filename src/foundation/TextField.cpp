/*
 * A line edit whose natural size follows its text, for use in Qt layouts and in the constraint
 * layout alike. The setters store a flag and then run a shared helper: editable and selectable
 * together decide focus and mouse handling, bordered and bezeled together decide the frame. Text
 * and font changes both end in contentChanged, which tells the two layouts that the old size is
 * stale. Two factories build ready-made labels and number fields.
 */
#include "foundation/TextField.h"

#include "foundation/IntegerTextField.h"
#include "foundation/IntegerValidatingNumberFormatter.h"

#include "platform/layout/LayoutView.h"
#include "platform/qt/ColorConversion.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPalette>

#include <limits>

TextField::TextField(QWidget* parent)
    : QLineEdit(parent) {
    // Qt emits textChanged for setText as well as for typing, so the setters below need not report
    // a new size themselves.
    connect(this, &QLineEdit::textChanged, this, [this] { contentChanged(); });
    updateFrame();
}

// The label is made without a parent, so the caller has to place it in a widget or delete it.
TextField* TextField::standardLabel(const std::string& title) {
    auto* label = new TextField();
    label->setGeometry(0, 0, 0, 0);
    LayoutView::of(label)->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setStringValue(title);
    label->setUsesSingleLineMode(true);
    label->setEditable(false);
    label->setSelectable(false);
    label->setBackgroundColor(std::nullopt);
    label->setBordered(false);
    label->setBezeled(false);
    return label;
}

IntegerTextField* TextField::integerTextField(int64_t initialValue, std::optional<int64_t> minValue,
                                              std::optional<int64_t> maxValue) {
    auto* field = new IntegerTextField();
    field->setGeometry(0, 0, 0, 0);
    field->setUsesSingleLineMode(true);
    field->setSelectable(true);
    auto* formatter = new IntegerValidatingNumberFormatter(field);
    field->setNumberFormatter(formatter);
    field->setValidator(formatter);
    // Shown through the 32-bit value, as the field keeps it.
    field->setIntegerValue(int32_t(std::clamp<int64_t>(initialValue, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max())));
    field->rightAligned();
    if (maxValue)
        formatter->setMaximum(*maxValue);
    if (minValue)
        formatter->setMinimum(*minValue);
    return field;
}

std::string TextField::stringValue() const {
    return text().toStdString();
}

void TextField::setStringValue(const std::string& value) {
    setText(QString::fromStdString(value));
}

int32_t TextField::integerValue() const {
    bool ok = false;
    // Parsed in 64 bits so that a number too large for the result can still be clamped:
    // "3000000000" reads as 2147483647. Text that does not fit 64 bits fails to parse and reads as
    // 0.
    const qlonglong value = text().trimmed().toLongLong(&ok);
    if (!ok)
        return 0;
    return int32_t(std::clamp<qlonglong>(value, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max()));
}

void TextField::setIntegerValue(int32_t value) {
    setText(QString::number(value));
}

void TextField::setEditable(bool editable) {
    m_editable = editable;
    updateInteraction();
}

void TextField::setSelectable(bool selectable) {
    m_selectable = selectable;
    updateInteraction();
}

void TextField::setBordered(bool bordered) {
    m_bordered = bordered;
    updateFrame();
}

void TextField::setBezeled(bool bezeled) {
    m_bezeled = bezeled;
    updateFrame();
}

void TextField::setBackgroundColor(std::optional<Color> color) {
    m_backgroundColor = color;
    QPalette colours = palette();
    const QColor base = color ? toQColor(*color) : QColor(Qt::transparent);
    colours.setColor(QPalette::Base, base);
    setPalette(colours);
}

TextField& TextField::useMultiLineMode() {
    setUsesSingleLineMode(false);
    return *this;
}

TextField& TextField::rightAligned() {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return *this;
}

QSize TextField::sizeHint() const {
    // The text's own width, as the original platform's fields report it.
    const QFontMetrics metrics(font());
    const QMargins margins = textMargins();
    // The frame counts on both sides: with no margins, text 50 wide gives 50 + 8 + 4 = 62 framed
    // and 54 unframed.
    const int frameWidth = hasFrame() ? 4 : 0;
    const int width =
        metrics.horizontalAdvance(text()) + margins.left() + margins.right() + 2 * frameWidth + 4;
    const int height = metrics.height() + margins.top() + margins.bottom() + 2 * frameWidth;
    return QSize(width, height);
}

void TextField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // A new font changes the metrics without changing the text, so textChanged does not cover it.
    if (event->type() == QEvent::FontChange)
        contentChanged();
}

void TextField::updateInteraction() {
    setReadOnly(!m_editable);
    // Either flag is enough: a read-only but selectable field still takes focus. With both off,
    // mouse events pass to whatever lies beneath.
    const bool interactive = m_editable || m_selectable;
    setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
}

void TextField::updateFrame() {
    // A new field starts bezeled, so both flags must be cleared to lose the frame, as
    // standardLabel does.
    setFrame(m_bordered || m_bezeled);
}

void TextField::contentChanged() {
    updateGeometry();
    if (auto* layout = LayoutView::find(this))
        layout->invalidateIntrinsicContentSize();
}
