#pragma once

// The protocol of bricks that resize themselves: each operation switches the
// brick to the small (mini) control size in place and returns the brick, so
// that calls chain at creation time.
class BrickType {
public:
    virtual ~BrickType() = default;

    virtual BrickType& small() = 0;
    virtual BrickType& mini() = 0;
};
