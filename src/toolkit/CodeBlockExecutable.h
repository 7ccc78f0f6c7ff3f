#pragma once

class Assembly;
class Binding;
class QWidget;

// Work that a code block runs on a built view, with the binding built for it
// (or none) and the assembly (or none while the tree is still being built).
class CodeBlockExecutable {
public:
    virtual ~CodeBlockExecutable() = default;

    virtual void execute(QWidget& view, Binding* binding, Assembly* assembly) = 0;
};
