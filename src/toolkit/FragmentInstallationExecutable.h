#pragma once

#include "toolkit/CodeBlockExecutable.h"

// Moves a fragment wall that sits in a fragment stack into the stack's
// arranged views (addFragment) and makes it as wide as the stack. Any other
// view, or one elsewhere, is left where it is.
class FragmentInstallationExecutable : public CodeBlockExecutable {
public:
    void execute(QWidget& view, Binding* binding, Assembly* assembly) override;
};
