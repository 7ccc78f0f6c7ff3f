#include "toolkit/DatePickerBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/layout/LayoutView.h"

DatePickerBrick* DatePickerBrick::datePicker() {
    return new DatePickerBrick();
}

DatePickerBrick::DatePickerBrick(QWidget* parent)
    : QDateTimeEdit(QDateTime::currentDateTime(), parent) {
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DatePickerBrick::dateValueChanged);
}

void DatePickerBrick::dateValueChanged(const QDateTime& value) {
    if (dateValueChangedFunc)
        dateValueChangedFunc(value);
}

DatePickerBrick& DatePickerBrick::small() {
    setControlSize(this, ControlSize::small);
    return *this;
}

DatePickerBrick& DatePickerBrick::mini() {
    setControlSize(this, ControlSize::mini);
    return *this;
}
