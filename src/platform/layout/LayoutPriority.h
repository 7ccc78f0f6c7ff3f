#pragma once

// The priority of a layout constraint, from 1 to 1000. A required constraint (1000) must hold; an
// optional one is satisfied as well as possible, higher priorities first and strictly: no part of a
// higher priority's constraint is given up for any number of lower ones.
using LayoutPriority = float;

inline constexpr LayoutPriority LayoutPriorityRequired = 1000;
inline constexpr LayoutPriority LayoutPriorityDefaultHigh = 750;
inline constexpr LayoutPriority LayoutPriorityDragThatCanResizeWindow = 510;
inline constexpr LayoutPriority LayoutPriorityWindowSizeStayPut = 500;
inline constexpr LayoutPriority LayoutPriorityDragThatCannotResizeWindow = 490;
inline constexpr LayoutPriority LayoutPriorityDefaultLow = 250;
inline constexpr LayoutPriority LayoutPriorityFittingSizeCompression = 50;

// The value a dimension of an intrinsic content size has when the view has none in it.
inline constexpr double LayoutNoIntrinsicMetric = -1.0;
