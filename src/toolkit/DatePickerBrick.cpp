/*
 * Edits a date and time, exchanged with code as seconds from a reference point
 * `kTimeIntervalSince1970` seconds after the Unix epoch. Qt's change signal fires for user edits
 * and code alike, so a flag raised while code sets the value keeps the closure from being called.
 */
#include "toolkit/DatePickerBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

#include <cmath>

DatePickerBrick* DatePickerBrick::datePicker() {
    return new DatePickerBrick();
}

DatePickerBrick::DatePickerBrick(QWidget* parent)
    : QDateTimeEdit(QDateTime::currentDateTime(), parent) {
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_settingInCode)
            actionMethod();
    });
}

void DatePickerBrick::initWithCoder() {
    fatal("init(coder:) has not been implemented");
}

TimeInterval DatePickerBrick::dateValue() const {
    return double(dateTime().toMSecsSinceEpoch()) / 1000.0 - kTimeIntervalSince1970;
}

void DatePickerBrick::setDateValue(TimeInterval date) {
    // Rounding rather than truncating keeps a millisecond that floating-point arithmetic left
    // slightly short: 1999.9998 becomes 2000, not 1999.
    const auto milliseconds = static_cast<qint64>(std::llround((date + kTimeIntervalSince1970) * 1000.0));
    const bool wasSettingInCode = m_settingInCode;
    m_settingInCode = true;
    setDateTime(QDateTime::fromMSecsSinceEpoch(milliseconds));
    // Restores the former value rather than false, so a nested call does not end the outer call's
    // silence early.
    m_settingInCode = wasSettingInCode;
}

void DatePickerBrick::actionMethod() {
    if (dateValueChangedFunc)
        dateValueChangedFunc(dateTime());
}

DatePickerBrick& DatePickerBrick::small() {
    setControlSize(this, ControlSize::small);
    return *this;
}

DatePickerBrick& DatePickerBrick::mini() {
    setControlSize(this, ControlSize::mini);
    return *this;
}
