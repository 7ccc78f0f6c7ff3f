#pragma once

// Which side yields when nothing in a flow stretches (top and bottom).
enum class VerticalPinning {
    lowPriorityOnTopAnchor,
    lowPriorityOnBottomAnchor,
    normalPriorityOnBothAnchors,
};
