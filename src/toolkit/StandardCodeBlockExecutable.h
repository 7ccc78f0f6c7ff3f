#pragma once

#include "toolkit/CodeBlockExecutable.h"

#include "platform/core/Log.h"

#include <QWidget>

#include <functional>

class Assembly;

// Runs a closure typed for the directive's view class and binding type. The
// view must be of class View (anything else stops the program); a binding of
// another type is passed on as none.
template<class View, class B>
class StandardCodeBlockExecutable : public CodeBlockExecutable {
public:
    using Closure = std::function<void(View& view, B* binding, Assembly* assembly)>;

    explicit StandardCodeBlockExecutable(Closure closure)
        : closure(std::move(closure)) {}

    void execute(QWidget& view, Binding* binding, Assembly* assembly) override {
        View* typed = dynamic_cast<View*>(&view);
        if (!typed)
            fatal("code block executable given a view of another class");
        closure(*typed, dynamic_cast<B*>(binding), assembly);
    }

    const Closure closure;
};
