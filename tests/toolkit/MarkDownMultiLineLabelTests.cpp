/*
 * Checks how markdown text becomes the lines that a multi-line label shows. Two static helpers are
 * tried on plain strings: preprocess() adds hard breaks between plain neighbouring lines, and
 * blockBreaks() works out where newlines belong in rendered text whose blocks have run together.
 * The remaining tests look at the label itself after setMarkdown() or after a bound variable
 * changes.
 */
#include "toolkit/MarkDownMultiLineLabel.h"
#include "toolkit/MarkdownLabelBinding.h"

#include "foundation/StraightVariable.h"

#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(MarkDownMultiLineLabelTest, PlainNeighboursArePartedByAHardBreak) {
    // Two spaces before a newline are markdown's hard break; without them the renderer would join
    // both lines into one paragraph.
    EXPECT_EQ(MarkDownMultiLineLabel::preprocess("one\ntwo"), "one  \ntwo");
    EXPECT_EQ(MarkDownMultiLineLabel::preprocess("one\n\ntwo"), "one\n\ntwo");
    EXPECT_EQ(MarkDownMultiLineLabel::preprocess("# Title\ntext\n- item\n- item"),
              "# Title\ntext\n- item\n- item");
    EXPECT_EQ(MarkDownMultiLineLabel::preprocess("end\n"), "end\n");
    EXPECT_TRUE(MarkDownMultiLineLabel::isTitled("  # Title\nbody"));
    EXPECT_FALSE(MarkDownMultiLineLabel::isTitled("body # not a title"));
}

TEST(MarkDownMultiLineLabelTest, BreaksFollowTheBlocksFoundAgainButNotTheLast) {
    using Breaks = std::vector<std::pair<int, int>>;
    // Each pair is an offset in the rendered text and a number of newlines: "one" ends at 3, and a
    // blank line raises the count to 2.
    EXPECT_EQ(MarkDownMultiLineLabel::blockBreaks("one\ntwo", "onetwo"), (Breaks{{3, 1}}));
    EXPECT_EQ(MarkDownMultiLineLabel::blockBreaks("one\n\ntwo", "onetwo"), (Breaks{{3, 2}}));
    // "Bold" ends at offset 4. "x" is the last block found again, so it gets no break, and the
    // stray "**" adds none.
    EXPECT_EQ(MarkDownMultiLineLabel::blockBreaks("- **Bold**\n- x\n**", "Boldx"), (Breaks{{4, 1}}));
    EXPECT_TRUE(MarkDownMultiLineLabel::blockBreaks("single", "single").empty());
}

TEST(MarkDownMultiLineLabelTest, TheLabelShowsTheAuthorsLinesInTheFontOfItsSize) {
    MarkDownMultiLineLabel label;
    label.resize(300, 10);
    label.setMarkdown("first line\nsecond line\n\n- item one\n- item two");
    EXPECT_EQ(label.displayedText(), "first line\nsecond line\n\nitem one\nitem two");
    EXPECT_EQ(label.font()->pixelSize(), 13);
    const double fourLines = label.intrinsicContentSize().height();
    label.setMarkdown("one line");
    EXPECT_LT(label.intrinsicContentSize().height(), fourLines);
    EXPECT_EQ(label.intrinsicContentSize().width(), -1);

    label.controlSize = ControlSize::small;
    label.setMarkdown("# Title\nbody");
    EXPECT_EQ(label.font()->pixelSize(), 11);
    EXPECT_EQ(label.font()->weight(), QFont::Bold);
    EXPECT_FALSE(label.textView()->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST(MarkDownMultiLineLabelTest, ABindingFollowsTheVariable) {
    MarkDownMultiLineLabel label;
    auto variable = std::make_shared<StraightVariable<std::string>>("**bold**");
    // The test keeps no pointer to the binding, yet later values arrive, so an activated binding
    // must stay alive without its creator.
    MarkdownLabelBinding::create(&label, variable)->activate();
    EXPECT_EQ(label.displayedText(), "bold");
    variable->setValue("plain");
    EXPECT_EQ(label.displayedText(), "plain");
}

TEST(MarkDownMultiLineLabelDeathTest, ABindingWithoutItsLabelStopsTheProgram) {
    auto variable = std::make_shared<StraightVariable<std::string>>("x");
    EXPECT_DEATH(MarkdownLabelBinding::create(nullptr, variable)->activate(), "Fatal error: Fatal error");
}

} // namespace
