#pragma once

#include "toolkit/Wall.h"

class FragmentStackView;

// A wall that lives in a fragment stack and can be hidden and shown there.
// A plain fragment does nothing when it is installed.
class FragmentWall : public Wall {
    Q_OBJECT
public:
    explicit FragmentWall(QWidget* parent = nullptr)
        : Wall(parent) {}

    // Called by the stack once the fragment is one of its arranged views.
    virtual void install(FragmentStackView& parentStackView);
};
