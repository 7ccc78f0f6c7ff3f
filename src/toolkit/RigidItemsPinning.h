#pragma once

// Which side yields when nothing in a flow stretches (left and right).
enum class RigidItemsPinning {
    lowPriorityOnRightAnchor,
    lowPriorityOnLeftAnchor,
    normalPriorityOnBothAnchors,
};
