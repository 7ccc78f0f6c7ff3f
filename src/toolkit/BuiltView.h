#pragma once

#include "toolkit/Binding.h"

#include <memory>

class QWidget;

// What building one directive leaves: the view (none for a directive without
// a view of its own) and the binding built with it (none when nothing binds).
struct BuiltView {
    std::shared_ptr<Binding> binding;
    QWidget* view = nullptr;
};
