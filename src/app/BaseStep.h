#pragma once

#include "platform/core/Object.h"

class QWidget;

// One page of the setup assistant in its chain of steps.
class BaseStep : public Object {
public:
    BaseStep() = default;

    // The step's page.
    QWidget* contentView() const { return m_view; }
    // The step that follows; may branch on the answers given so far.
    virtual BaseStep* nextStep() const { return m_nextStep; }
    BaseStep* previousStep() const { return m_previousStep; }

    bool isInitialStep() const { return m_previousStep == nullptr; }
    // Reads the field, not nextStep(), so a branching step with a next page is never final.
    bool isFinalStep() const { return m_nextStep == nullptr; }

    // Called when the step is entered and left.
    virtual void activate() {}
    virtual void deactivate() {}

    // Outlets.
    void setNextStep(BaseStep* step) { m_nextStep = step; }
    void setPreviousStep(BaseStep* step) { m_previousStep = step; }
    void setView(QWidget* view) { m_view = view; }

protected:
    BaseStep* nextStepField() const { return m_nextStep; }

private:
    BaseStep* m_nextStep = nullptr;
    BaseStep* m_previousStep = nullptr;
    QWidget* m_view = nullptr;
};
