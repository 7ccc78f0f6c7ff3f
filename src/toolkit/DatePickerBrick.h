#pragma once

#include "toolkit/BrickType.h"

#include <QDateTimeEdit>

#include <functional>

// A date picker that reports every change of its date through a closure.
class DatePickerBrick : public QDateTimeEdit, public BrickType {
    Q_OBJECT
public:
    // A new date picker with the zero frame.
    static DatePickerBrick* datePicker();

    explicit DatePickerBrick(QWidget* parent = nullptr);

    // Called with the new date and time on every change.
    std::function<void(const QDateTime&)> dateValueChangedFunc;

    // Control size only.
    DatePickerBrick& small() override;
    DatePickerBrick& mini() override;

private:
    void dateValueChanged(const QDateTime& value);
};
