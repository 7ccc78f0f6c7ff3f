#pragma once

#include <cstdint>

// Names a registered observer so it can be removed again. Zero is never issued.
using ObserverId = std::uint64_t;
