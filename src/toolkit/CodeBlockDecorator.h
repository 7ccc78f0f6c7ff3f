#pragma once

#include "toolkit/Decorator.h"

// Runs its executable at once when its phase is buildAndLayout, otherwise
// queues it as a code block of that phase (whatever phase the caller is in).
class CodeBlockDecorator : public Decorator {
public:
    CodeBlockDecorator(CodeExecutionPhase codeBlockExecution, std::shared_ptr<CodeBlockExecutable> executable)
        : codeBlockExecutable(std::move(executable))
        , codeBlockExecution(codeBlockExecution) {}

    // Stops the program without a view.
    void apply(QWidget* view, const std::shared_ptr<Binding>& binding, Assembly* assembly,
               CodeExecutionPhase codePhase, std::vector<CodeBlock>& codeBlocks) override;

    const std::shared_ptr<CodeBlockExecutable> codeBlockExecutable;
    const CodeExecutionPhase codeBlockExecution;
};
