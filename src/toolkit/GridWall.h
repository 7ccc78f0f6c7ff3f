#pragma once

#include "platform/layout/GridView.h"

// The toolkit's grid: rows and columns 8 points apart, cells leading
// horizontally and centred vertically.
class GridWall : public GridView {
    Q_OBJECT
public:
    explicit GridWall(QWidget* parent = nullptr);

    // Grid walls are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();
};
