#pragma once

#include "platform/layout/LayoutConstraint.h"

#include <functional>
#include <vector>

class LayoutConstraintMakerWithRelation;
class QWidget;

// Collects layout constraints for one view (the subject) from short,
// chainable calls; installs nothing. Every constraint made through it has the
// subject as its first item and goes to `constraints` in the order of the calls.
class LayoutConstraintMaker {
public:
    explicit LayoutConstraintMaker(QWidget* subject)
        : m_subject(subject) {}
    virtual ~LayoutConstraintMaker() = default;

    QWidget* subject() const { return m_subject; }

    std::vector<LayoutConstraintPtr>& constraints() { return m_constraints; }
    const std::vector<LayoutConstraintPtr>& constraints() const { return m_constraints; }
    void setConstraints(std::vector<LayoutConstraintPtr> constraints) {
        m_constraints = std::move(constraints);
    }

    // The subject's top, bottom, left and right equal to its superview's, in that order.
    virtual LayoutConstraintMaker& fillContainer();
    // The subject in relation to another view (`and` in the toolkit's language).
    virtual LayoutConstraintMakerWithRelation andView(QWidget* view);
    // The subject in relation to its superview; stops the program when it has none.
    virtual LayoutConstraintMakerWithRelation container();

    // One constraint on the subject alone: width/height =, >= (min) or <= (max) the value.
    virtual LayoutConstraintMaker& width(double value);
    virtual LayoutConstraintMaker& minWidth(double value);
    virtual LayoutConstraintMaker& maxWidth(double value);
    virtual LayoutConstraintMaker& height(double value);
    virtual LayoutConstraintMaker& minHeight(double value);
    virtual LayoutConstraintMaker& maxHeight(double value);

    // Set the priority of the last constraint made to 250 or 750; nothing on an empty list.
    virtual void lowPriority();
    virtual void highPriority();

    // Appends a constraint made elsewhere (used by the relation maker).
    void append(LayoutConstraintPtr constraint) { m_constraints.push_back(std::move(constraint)); }
    // Sets the priority of the last constraint, if there is one.
    void setLastPriority(LayoutPriority priority);

private:
    LayoutConstraintMaker& sizeConstraint(LayoutAttribute attribute, LayoutRelation relation, double value);

    QWidget* m_subject = nullptr;
    std::vector<LayoutConstraintPtr> m_constraints;
};

// A constraints closure: receives the maker of the view it places.
using ConstraintsClosure = std::function<void(LayoutConstraintMaker&)>;
