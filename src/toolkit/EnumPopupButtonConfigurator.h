#pragma once

template<class T>
class PopUpButtonBrickBinding;

// Adds the items of an enumeration to a pop-up binding in one place: a
// subclass overrides `configure`, whose own body adds nothing.
template<class T>
class EnumPopupButtonConfigurator {
public:
    virtual ~EnumPopupButtonConfigurator() = default;

    virtual void configure(PopUpButtonBrickBinding<T>&) {}
};
