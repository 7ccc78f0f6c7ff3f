#pragma once

#include "toolkit/PushButtonBrick.h"
#include "toolkit/TypedBuildDirective.h"

#include "platform/core/Image.h"

#include <optional>
#include <string>

// A push button: titled when a title is given, else showing the image (as a
// template image), else a help button; one of the three is required. The
// built brick does nothing when pressed until a code block sets its
// buttonPressFunction.
class PushButtonDirective
    : public TypedBuildDirective<PushButtonDirective, LeafCreatingBuildDirective, PushButtonBrick> {
public:
    // The original platform's help-button bezel style.
    static constexpr int helpButtonBezelStyle = 9;

    // A code block typed for the brick, e.g. to set its buttonPressFunction.
    class CodeBlockExecutableSpecialized : public CodeBlockExecutable {
    public:
        using Closure = std::function<void(PushButtonBrick& brick, NullBinding binding, Assembly* assembly)>;
        explicit CodeBlockExecutableSpecialized(Closure closure)
            : closure(std::move(closure)) {}
        // The view must be a push button brick; the given binding is not used.
        void execute(QWidget& view, Binding* binding, Assembly* assembly) override;
        const Closure closure;
    };

    PushButtonDirective(std::optional<std::string> title, std::optional<Image> image = std::nullopt,
                        bool asHelpButton = false)
        : title(std::move(title))
        , image(std::move(image))
        , asHelpButton(asHelpButton) {}

    BuiltView buildLeaf() const override;

    std::optional<std::string> title;
    std::optional<Image> image;
    bool asHelpButton = false;
};
