/*
 * Looks up the view's parent widget and installs the closure's constraints there, stopping the
 * program when there is none.
 */
#include "toolkit/ApplyToSuperViewAutoLayoutDecorator.h"

#include "toolkit/ViewConstraints.h"

#include "platform/core/Log.h"

#include <QWidget>

void ApplyToSuperViewAutoLayoutDecorator::apply(QWidget* view, const std::shared_ptr<Binding>&, Assembly*,
                                                CodeExecutionPhase codePhase, std::vector<CodeBlock>&) {
    if (!view || codePhase != CodeExecutionPhase::buildAndLayout)
        return;
    // A Qt window can have a parent widget without lying inside it, so windows count as having no
    // superview.
    QWidget* superview = view->isWindow() ? nullptr : view->parentWidget();
    if (!superview)
        fatal("superview auto-layout decorator applied to a view without a superview");
    applyTo(makeConstraints(view, autoLayoutClosure), superview);
}
