#pragma once

// A link between a brick and a variable (or anything else a directive binds).
// `activate()` joins the two and answers the binding itself; subclasses narrow
// the answer to their own type.
class Binding {
public:
    virtual ~Binding() = default;

    virtual Binding& activate() = 0;
};
