/*
 * Gathers the directive classes under short names inside one struct, so that a tree can be written
 * after a single include. The struct holds type aliases only: it has no state, and no object of it
 * is needed. A directive made through an alias has the very same type as one made by its full
 * name, so builders and overloads treat both alike. Being a class and not a namespace, it can be
 * renamed by a using declaration inside a class or function, but it cannot be reopened elsewhere:
 * a new short name goes in here, along with its include.
 */
#pragma once

#include "toolkit/ButtonStateValueCheckboxDirective.h"
#include "toolkit/CheckboxDirective.h"
#include "toolkit/ClipViewDirective.h"
#include "toolkit/ComboBoxBrickDirective.h"
#include "toolkit/ContentHuggingFragmentStackViewDirective.h"
#include "toolkit/DynamicFragmentWallDirective.h"
#include "toolkit/DynamicLabelDirective.h"
#include "toolkit/DynamicMarkdownLabelDirective.h"
#include "toolkit/DynamicSingleLineLabelDirective.h"
#include "toolkit/EmbeddedContainerDirective.h"
#include "toolkit/EmbeddedControlDirective.h"
#include "toolkit/EmbeddedFragmentWallDirective.h"
#include "toolkit/EnumRadioButtonDirective.h"
#include "toolkit/FakeComboBoxButtonDirective.h"
#include "toolkit/FragmentStackViewDirective.h"
#include "toolkit/FragmentWallDirective.h"
#include "toolkit/GridRowDirective.h"
#include "toolkit/GridWallDirective.h"
#include "toolkit/HideableFragmentWallDirective.h"
#include "toolkit/HorizontalDividerDirective.h"
#include "toolkit/IfDirective.h"
#include "toolkit/IntegerInputFieldDirective.h"
#include "toolkit/LineDirective.h"
#include "toolkit/MultilineTextDirective.h"
#include "toolkit/PopupButtonDirective.h"
#include "toolkit/PopupButtonWithEnumDirective.h"
#include "toolkit/PullDownButtonDirective.h"
#include "toolkit/PushButtonDirective.h"
#include "toolkit/RadioButtonDirective.h"
#include "toolkit/RightAlignedStaticLabelDirective.h"
#include "toolkit/ScrollViewDirective.h"
#include "toolkit/SegmentedControlWithEnumDirective.h"
#include "toolkit/StaticLabelDirective.h"
#include "toolkit/StaticMarkdownLabelDirective.h"
#include "toolkit/StringInputFieldDirective.h"
#include "toolkit/StringRadioButtonDirective.h"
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
    // An alias template cannot be specialised, so a special case for some T has to be written for
    // DynamicFragmentWallDirective itself; the short name then picks it up. T is passed on
    // unchanged: DynamicFragmentWall<Item> and DynamicFragmentWallDirective<Item> are one type.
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
    using StringInputField = StringInputFieldDirective;
    using IntegerInputField = IntegerInputFieldDirective;
    using Checkbox = CheckboxDirective;
    using ButtonStateValueCheckbox = ButtonStateValueCheckboxDirective;
    using RadioButton = RadioButtonDirective;
    using StringRadioButton = StringRadioButtonDirective;
    // Radio buttons for two different enums are two distinct types, whereas StringRadioButton
    // above is one fixed type.
    template<class T>
    using EnumRadioButton = EnumRadioButtonDirective<T>;
    using PopupButton = PopupButtonDirective;
    // Leaving T to be deduced through an alias template is a C++20 feature; a compiler without it
    // needs the argument spelled out, as in PopupButtonWithEnum<Mode>.
    template<class T>
    using PopupButtonWithEnum = PopupButtonWithEnumDirective<T>;
    using PullDownButton = PullDownButtonDirective;
    // Naming the alias instantiates nothing: what the directive class asks of T is checked only
    // where the complete class is needed.
    template<class T>
    using SegmentedControlWithEnum = SegmentedControlWithEnumDirective<T>;
    using ComboBoxBrick = ComboBoxBrickDirective;
    using FakeComboBoxButton = FakeComboBoxButtonDirective;
    using StaticMarkdownLabel = StaticMarkdownLabelDirective;
    using DynamicMarkdownLabel = DynamicMarkdownLabelDirective;
};
