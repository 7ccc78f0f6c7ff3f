#pragma once

#include "toolkit/Binding.h"

// The binding of a directive that binds nothing: activating it does nothing.
class NullBinding : public Binding {
public:
    NullBinding& activate() override { return *this; }
};
