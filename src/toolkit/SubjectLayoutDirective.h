#pragma once

#include "toolkit/LayoutDirective.h"

// A directive that constrains another, its subject: it places the subject's
// item, and its constraints go where the subject's would.
class SubjectLayoutDirective : public LayoutDirective {
public:
    explicit SubjectLayoutDirective(const LayoutDirective& subject)
        : subject(subject.clone()) {}

    LayoutItem subjectItem(QWidget& containerView) const override {
        return subject->subjectItem(containerView);
    }
    QWidget& constraintsTarget(QWidget& containerView) const override {
        return subjectItem(containerView).constraintTarget();
    }

    LayoutDirectivePointer subject;
};
