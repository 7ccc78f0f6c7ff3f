#pragma once

#include "toolkit/BrickType.h"

#include "platform/core/TimeInterval.h"

#include <QDateTimeEdit>

#include <functional>

// A date picker that reports through a closure every change of its date that the user makes. A date
// set in code (setDateValue) is shown and not reported, so a value shown from a variable is never
// written back to it.
class DatePickerBrick : public QDateTimeEdit, public BrickType {
    Q_OBJECT
public:
    // A new date picker with the zero frame.
    static DatePickerBrick* datePicker();

    explicit DatePickerBrick(QWidget* parent = nullptr);

    // Date pickers are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // Called with the new date and time on every change the user makes.
    std::function<void(const QDateTime&)> dateValueChangedFunc;

    // The date shown, in seconds since the reference date (1 January 2001 UTC), to the
    // millisecond and within the picker's range. Setting it does not call the closure.
    TimeInterval dateValue() const;
    void setDateValue(TimeInterval date);

    // The user's change: hands the callback, when one is set, the picker's date.
    void actionMethod();

    // Control size only.
    DatePickerBrick& small() override;
    DatePickerBrick& mini() override;

private:
    bool m_settingInCode = false;
};
