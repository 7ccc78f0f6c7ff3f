#pragma once

#include "toolkit/LayoutConstraintMaker.h"

#include <vector>

class QWidget;

// The entry points of the constraint language on any view.

// Runs the closure with a maker for `view` and returns the constraints,
// uninstalled and inactive; the caller decides where they go.
std::vector<LayoutConstraintPtr> makeConstraints(QWidget* view, const ConstraintsClosure& closure);

// Adds `view` as the last subview of `parent`, then installs on `parent` the
// constraints the closure makes for `view`. The child's
// translatesAutoresizingMaskIntoConstraints is left as it is.
void addView(QWidget* parent, QWidget* view, const ConstraintsClosure& closure);

// Installs on `view` itself the constraints the closure makes for it (its own
// width and height).
void applyConstraints(QWidget* view, const ConstraintsClosure& closure);

// Installs the constraints on `view`, in order, in one call.
void applyTo(const std::vector<LayoutConstraintPtr>& constraints, QWidget* view);
