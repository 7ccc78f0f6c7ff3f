#pragma once

#include "foundation/NiblessViewController.h"

// The break screen's view controller: its view is a wall filled by the
// application's break content view. The view is made by build(), which the
// break-screen manager runs when it prepares the break screen; before that
// there is no view.
class BreakScreenViewController : public NiblessViewController {
public:
    using NiblessViewController::NiblessViewController;

    void build() override;
};
