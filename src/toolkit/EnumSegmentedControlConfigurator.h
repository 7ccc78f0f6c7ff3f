#pragma once

template<class T>
class SegmentedControlBrickBinding;

// Adds the segments of an enumeration to a segmented-control binding in one
// place: a subclass overrides `configure`, whose own body adds nothing.
template<class T>
class EnumSegmentedControlConfigurator {
public:
    virtual ~EnumSegmentedControlConfigurator() = default;

    virtual void configure(SegmentedControlBrickBinding<T>&) {}
};
