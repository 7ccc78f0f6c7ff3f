#pragma once

// Marks a function that runs on the program's tick, four times a second all
// day, or on the status item's redraw once a second.
//
// The compiler gathers the functions so marked into one run of pages (the
// `.text.hot` section), away from the code that builds windows and reads
// files. A tick comes a quarter of a second after the last, when the machine
// has long forgotten the program's code: every page of code it touches then
// costs an address translation and cache misses of its own, before the first
// instruction on it runs. Spread over thirty pages, that costs a tick more
// than its code; gathered, the tick's code of our own fits in a few.
//
// Only place and optimisation change; what the function does stays the same.
#define OSTREL_TICK_PATH [[gnu::hot]]
