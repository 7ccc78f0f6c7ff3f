/*
 * Runs a view's code block during building or stores it for a later phase.
 */
#include "toolkit/CodeBlockDecorator.h"

#include "platform/core/Log.h"

void CodeBlockDecorator::apply(QWidget* view, const std::shared_ptr<Binding>& binding, Assembly* assembly,
                               CodeExecutionPhase, std::vector<CodeBlock>& codeBlocks) {
    if (!view)
        fatal("code block decorator applied without a view");
    if (codeBlockExecution == CodeExecutionPhase::buildAndLayout) {
        codeBlockExecutable->execute(*view, binding.get(), assembly);
        return;
    }
    // The entry shares ownership of the executable and binding, but only watches the view.
    codeBlocks.push_back(CodeBlock{codeBlockExecution, codeBlockExecutable, view, binding});
}
