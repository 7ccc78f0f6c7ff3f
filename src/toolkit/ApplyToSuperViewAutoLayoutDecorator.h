#pragma once

#include "toolkit/Decorator.h"
#include "toolkit/LayoutConstraintMaker.h"

// While the tree is built and laid out, collects the closure's constraints for
// the view and installs them on the view's superview (which it must have). In any other phase, or without a
// view, it does nothing.
class ApplyToSuperViewAutoLayoutDecorator : public Decorator {
public:
    explicit ApplyToSuperViewAutoLayoutDecorator(ConstraintsClosure closure)
        : autoLayoutClosure(std::move(closure)) {}

    void apply(QWidget* view, const std::shared_ptr<Binding>& binding, Assembly* assembly,
               CodeExecutionPhase codePhase, std::vector<CodeBlock>& codeBlocks) override;

    const ConstraintsClosure autoLayoutClosure;
};
