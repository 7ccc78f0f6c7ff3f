/*
 * Installs the closure's constraints for a view on that same view, and only in the
 * build-and-layout phase; a null view is skipped.
 */
#include "toolkit/ApplyToSelfAutoLayoutDecorator.h"

#include "toolkit/ViewConstraints.h"

void ApplyToSelfAutoLayoutDecorator::apply(QWidget* view, const std::shared_ptr<Binding>&, Assembly*,
                                           CodeExecutionPhase codePhase, std::vector<CodeBlock>&) {
    if (!view || codePhase != CodeExecutionPhase::buildAndLayout)
        return;
    applyTo(makeConstraints(view, autoLayoutClosure), view);
}
