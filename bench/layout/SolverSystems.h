#pragma once

#include "platform/layout/Solver.h"

#include <vector>

// The benchmark systems, built the same way as in kiwi_reference.py. Weights are those of layout
// priorities (250 for the preferred heights, 999.9 for the window's width edit).
struct BenchView {
    Variable left{"left"}, top{"top"}, width{"width"}, height{"height"};
};

struct BenchSystem {
    Solver solver;
    Variable rootWidth{"rootWidth"};
    std::vector<BenchView> views;
};

// A row of `count` views of equal widths, each 8 after the previous one, the last one 8 from the
// window's right edge; every view at least 10 wide and high and preferring 20 high. The window's
// width is an edit variable, so an edit moves and resizes every view.
void buildChain(BenchSystem& system, int count);
// A `size` × `size` grid of such views in aligned rows and columns of equal widths, 8 apart, the
// last column 8 from the window's right edge.
void buildGrid(BenchSystem& system, int size);
