/*
 * Creates the brick for a push button leaf and runs typed code blocks on it. The first of title,
 * image and help flag that applies decides the brick, which goes out with a null binding, so
 * execute hands its closure a NullBinding.
 */
#include "toolkit/PushButtonDirective.h"

#include "platform/core/Log.h"
#include "platform/qt/ImageRenderer.h"

void PushButtonDirective::CodeBlockExecutableSpecialized::execute(QWidget& view, Binding*,
                                                                  Assembly* assembly) {
    auto* brick = dynamic_cast<PushButtonBrick*>(&view);
    if (!brick)
        fatal("");
    closure(*brick, NullBinding(), assembly);
}

BuiltView PushButtonDirective::buildLeaf() const {
    // Tests presence, not content: an empty string still counts as a title and hides the image.
    if (title)
        return {nullptr, PushButtonBrick::create(title, [] {})};
    if (image) {
        // This method is const, so the template flag goes on a copy and the directive's image
        // stays unchanged.
        Image templateImage = *image;
        templateImage.isTemplate = true;
        PushButtonBrick* brick = PushButtonBrick::create(std::nullopt, [] {});
        // The brick has no image of its own: the template image becomes its icon.
        brick->setIcon(ImageRenderer::shared().icon(templateImage));
        return {nullptr, brick};
    }
    if (asHelpButton) {
        PushButtonBrick* brick = PushButtonBrick::create(std::nullopt, [] {});
        brick->setText(QString());
        brick->setBezelStyle(helpButtonBezelStyle);
        return {nullptr, brick};
    }
    fatal("push button either needs image or title, or must be help button");
}
