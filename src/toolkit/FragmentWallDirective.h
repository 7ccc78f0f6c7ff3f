#pragma once

#include "toolkit/FragmentWall.h"
#include "toolkit/TypedBuildDirective.h"

// A new fragment wall holding the children; in the prepare phase it installs
// itself in the fragment stack it was built into.
class FragmentWallDirective
    : public TypedBuildDirective<FragmentWallDirective, ContainerCreatingBuildDirective, FragmentWall> {
public:
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit FragmentWallDirective(
        const Components&... children) {
        setChildren(children...);
        addInstallation();
    }
    explicit FragmentWallDirective(std::function<BuildDirectiveList()> children) {
        setChildren(std::move(children));
        addInstallation();
    }

    BuiltView buildContainer() const override;

    // The prepare-phase decorator that installs a built fragment in its stack.
    static DecoratorPointer installationDecorator();

private:
    void addInstallation() { decorators.push_back(installationDecorator()); }
};
