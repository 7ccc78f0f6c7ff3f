#pragma once

#include <functional>

// A closure that receives the value of a variable after a change (and, for a
// hot listener, once at once). Listeners are kept for the variable's life.
template<class T>
using Listener = std::function<void(const T&)>;
