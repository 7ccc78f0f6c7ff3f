#pragma once

// The kinds of screens; nothing in the library uses it.
enum class ScreenResolution { legacy, retina };
