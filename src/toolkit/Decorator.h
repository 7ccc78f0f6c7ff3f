#pragma once

#include "toolkit/CodeBlock.h"
#include "toolkit/CodeExecutionPhase.h"

#include <memory>
#include <vector>

class Assembly;
class Binding;
class QWidget;

// Acts on a directive's view once it exists: installs constraints, runs code
// at once, or appends a code block for a later phase to `codeBlocks`.
class Decorator {
public:
    virtual ~Decorator() = default;

    virtual void apply(QWidget* view, const std::shared_ptr<Binding>& binding, Assembly* assembly,
                       CodeExecutionPhase codePhase, std::vector<CodeBlock>& codeBlocks) = 0;
};

using DecoratorPointer = std::shared_ptr<Decorator>;
