/*
 * Checks the colour archive format, blending, the runs of coloured text and the comparison of
 * image descriptions. These are plain values, so the tests build them in place and compare whole
 * results.
 */
#include "platform/core/AttributedString.h"
#include "platform/core/Color.h"
#include "platform/core/Image.h"

#include <gtest/gtest.h>

namespace {

TEST(Color, ArchivesAsFourBigEndianDoubles) {
    Color color{1.0, 0.5, 0.0, 0.25};
    auto bytes = color.archived();
    ASSERT_EQ(bytes.size(), 32u);
    const std::vector<uint8_t> expected = {
        0x3F, 0xF0, 0, 0, 0, 0, 0, 0, // 1.0
        0x3F, 0xE0, 0, 0, 0, 0, 0, 0, // 0.5
        0,    0,    0, 0, 0, 0, 0, 0, // 0.0
        0x3F, 0xD0, 0, 0, 0, 0, 0, 0, // 0.25
    };
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(Color::fromArchive(bytes), color);
    // These fractions have no exact binary form, so equality shows that the archive keeps every
    // bit.
    Color odd{0.1, 0.2, 0.3, 0.7};
    EXPECT_EQ(Color::fromArchive(odd.archived()), odd);
}

TEST(Color, AnythingButThirtyTwoFiniteBytesIsNoColour) {
    auto bytes = Color::redColor().archived();
    // Covers one byte either side of 32 as well as whole numbers of doubles other than four.
    for (size_t size : {0u, 16u, 31u, 33u, 64u}) {
        std::vector<uint8_t> other(bytes);
        other.resize(size);
        EXPECT_FALSE(Color::fromArchive(other)) << size;
    }
    // The length is right here, but eight 0xFF bytes read as a NaN.
    std::vector<uint8_t> nan(32, 0xFF);
    EXPECT_FALSE(Color::fromArchive(nan));
}

TEST(Color, BlendsEveryComponentAndClampsTheFraction) {
    Color black = Color::blackColor();
    // An alpha of 0 shows that blending covers alpha too: half-way from 1 to 0 is 0.5.
    Color white = Color::whiteColor().withAlpha(0);
    EXPECT_EQ(black.blended(0, white), black);
    EXPECT_EQ(black.blended(1, white), white);
    EXPECT_EQ(black.blended(0.5, white), (Color{0.5, 0.5, 0.5, 0.5}));
    EXPECT_EQ(black.blended(7, white), white);
    EXPECT_EQ(black.blended(-1, white), black);
}

TEST(AttributedString, ColouredRangesSplitAndMergeRunsCountingCharacters) {
    // "Pause – jetzt" holds a three-byte dash: 13 characters, 15 bytes.
    AttributedString text("Pause \xE2\x80\x93 jetzt");
    ASSERT_EQ(text.length(), 13u);
    using Run = AttributedString::Run;
    EXPECT_EQ(text.runs(), (std::vector<Run>{{0, 13, std::nullopt}}));

    // Character 6 is the dash, so its three bytes count as one position.
    text.setColor(6, 1, Color::redColor());
    EXPECT_EQ(text.runs(),
              (std::vector<Run>{{0, 6, std::nullopt}, {6, 1, Color::redColor()}, {7, 6, std::nullopt}}));

    // The length is cut to the 6 characters left, and the equal colour joins the run before it: 1
    // + 6 = 7.
    text.setColor(7, 100, Color::redColor());
    EXPECT_EQ(text.runs(), (std::vector<Run>{{0, 6, std::nullopt}, {6, 7, Color::redColor()}}));

    text.setColor(20, 3, Color::greenColor());
    text.setColor(0, 0, Color::greenColor());
    EXPECT_EQ(text.runs().size(), 2u) << "ranges outside the text change nothing";

    AttributedString tail("!");
    tail.setColor(0, 1, Color::redColor());
    // The appended red character extends the last run from 7 to 8.
    text.append(tail);
    EXPECT_EQ(text.runs(), (std::vector<Run>{{0, 6, std::nullopt}, {6, 8, Color::redColor()}}));
    EXPECT_EQ(text.string(), "Pause \xE2\x80\x93 jetzt!");
}

TEST(Image, ComparesTheDescription) {
    EXPECT_EQ(Image::named("figure"), Image::named("figure"));
    EXPECT_NE(Image::named("figure"), Image::named("other"));
    EXPECT_EQ(Image::miniIconForColor(Color::redColor()).kind, Image::Kind::MiniIconForColor);
    EXPECT_NE(Image::miniIconForTransparency(0.5), Image::miniIconForTransparency(0.25));
    EXPECT_TRUE(Image().isNone());
}

} // namespace
