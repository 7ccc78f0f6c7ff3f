#pragma once

#include "toolkit/LayoutRecipeBlock.h"
#include "toolkit/LayoutRecipeGuide.h"
#include "toolkit/LayoutRecipeTag.h"
#include "toolkit/LayoutRecipeView.h"

// The recipes under their short names: LayoutRecipeNamespace::Tag(tag) and so on.
struct LayoutRecipeNamespace {
    using Block = LayoutRecipeBlock;
    using View = LayoutRecipeView;
    using Guide = LayoutRecipeGuide;
    using Tag = LayoutRecipeTag;
};
