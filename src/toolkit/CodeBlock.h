#pragma once

#include "toolkit/Binding.h"
#include "toolkit/CodeBlockExecutable.h"
#include "toolkit/CodeExecutionPhase.h"

#include <QPointer>
#include <QWidget>

#include <memory>

// Work queued by a decorator for one of the assembly's later phases. The view
// belongs to the built tree; a block whose view has been destroyed is skipped.
struct CodeBlock {
    CodeExecutionPhase phase = CodeExecutionPhase::prepare;
    std::shared_ptr<CodeBlockExecutable> executable;
    QPointer<QWidget> view;
    std::shared_ptr<Binding> binding;
};
