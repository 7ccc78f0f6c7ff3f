#pragma once

#include "toolkit/ClipViewDirective.h"
#include "toolkit/ContentHuggingFragmentStackViewDirective.h"
#include "toolkit/DynamicFragmentWallDirective.h"
#include "toolkit/DynamicLabelDirective.h"
#include "toolkit/DynamicSingleLineLabelDirective.h"
#include "toolkit/EmbeddedContainerDirective.h"
#include "toolkit/EmbeddedControlDirective.h"
#include "toolkit/EmbeddedFragmentWallDirective.h"
#include "toolkit/FragmentStackViewDirective.h"
#include "toolkit/FragmentWallDirective.h"
#include "toolkit/GridRowDirective.h"
#include "toolkit/GridWallDirective.h"
#include "toolkit/HideableFragmentWallDirective.h"
#include "toolkit/HorizontalDividerDirective.h"
#include "toolkit/IfDirective.h"
#include "toolkit/LineDirective.h"
#include "toolkit/MultilineTextDirective.h"
#include "toolkit/PushButtonDirective.h"
#include "toolkit/RightAlignedStaticLabelDirective.h"
#include "toolkit/ScrollViewDirective.h"
#include "toolkit/StaticLabelDirective.h"
#include "toolkit/WallDirective.h"

// The directives under their short names, as a tree is written with them:
//     using BD = BuildDirectivesNamespace;
//     BD::Wall(BD::StaticLabel("Name"), BD::PushButton("OK"))
// The directive classes carry a Directive suffix where the short name is
// also the name of the view they build (Wall, FragmentStackView, …).
struct BuildDirectivesNamespace {
    using HorizontalDivider = HorizontalDividerDirective;
    using Line = LineDirective;
    using ClipView = ClipViewDirective;
    using ScrollView = ScrollViewDirective;
    using Wall = WallDirective;
    using GridWall = GridWallDirective;
    using GridRow = GridRowDirective;
    using If = IfDirective;
    using FragmentStackView = FragmentStackViewDirective;
    using ContentHuggingFragmentStackView = ContentHuggingFragmentStackViewDirective;
    template<class T>
    using DynamicFragmentWall = DynamicFragmentWallDirective<T>;
    using FragmentWall = FragmentWallDirective;
    using EmbeddedFragmentWall = EmbeddedFragmentWallDirective;
    using HideableFragmentWall = HideableFragmentWallDirective;
    using EmbeddedControl = EmbeddedControlDirective;
    using EmbeddedContainer = EmbeddedContainerDirective;
    using PushButton = PushButtonDirective;
    using StaticLabel = StaticLabelDirective;
    using RightAlignedStaticLabel = RightAlignedStaticLabelDirective;
    using MultilineText = MultilineTextDirective;
    using DynamicSingleLineLabel = DynamicSingleLineLabelDirective;
    using DynamicLabel = DynamicLabelDirective;
};
