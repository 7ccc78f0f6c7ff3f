/*
 * Tells cached pictures from redrawn ones by counting how often a figure icon is composed. The
 * fixture gives the shared renderer its own composer, which raises composed at each call; a small
 * icon must be composed once for all its uses, a large card again for each. Since the renderer
 * outlives a test, its cache is emptied before each one.
 */
#include "platform/qt/ImageRenderer.h"

#include <gtest/gtest.h>

namespace {

// Composes figure icons as plain squares: an icon-sized one for red, a
// stretch-card-sized one (580 × 423, about a megabyte of pixels) for blue.
class ImageRendererTest : public testing::Test {
protected:
    void SetUp() override {
        renderer.clearCache();
        renderer.setMiniIconComposer([this](const Image& image) {
            ++composed;
            const bool large = image.color == Color::blueColor();
            QImage result(large ? QSize(580, 423) : QSize(22, 22), QImage::Format_ARGB32_Premultiplied);
            result.fill(Qt::green);
            return result;
        });
    }
    // The composer captures the fixture, which is gone after the test, so the shared renderer must
    // not keep it.
    void TearDown() override { renderer.setMiniIconComposer(nullptr); }

    ImageRenderer& renderer = ImageRenderer::shared();
    int composed = 0;
};

TEST_F(ImageRendererTest, AnIconShownAgainIsTheSamePixmapAndIcon) {
    const Image icon = Image::miniIconForColor(Color::redColor());
    const QPixmap first = renderer.pixmap(icon);
    // Equal cache keys mean the same shared pixmap data, not just equal pixels.
    EXPECT_EQ(renderer.pixmap(icon).cacheKey(), first.cacheKey());
    EXPECT_EQ(renderer.icon(icon).cacheKey(), renderer.icon(icon).cacheKey());
    EXPECT_EQ(renderer.image(icon).cacheKey(), renderer.image(icon).cacheKey());
    // Pixmap, icon and image all came from one composition, and they share one cache entry.
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(renderer.cacheSize(), 1u);
}

TEST_F(ImageRendererTest, APictureLargerThanAnIconIsDrawnForEachShowingAndNotKept) {
    const Image card = Image::miniIconForColor(Color::blueColor());
    const QImage first = renderer.pixmap(card).toImage();
    const QImage second = renderer.pixmap(card).toImage();
    EXPECT_EQ(first.size(), QSize(580, 423));
    // Compares pixels, because two separate drawings do not share a cache key.
    EXPECT_EQ(first, second);
    EXPECT_FALSE(renderer.icon(card).isNull());
    // Two pixmap calls and one icon call, each with a composition of its own.
    EXPECT_EQ(composed, 3);
    EXPECT_EQ(renderer.cacheSize(), 0u) << "nothing of the picture stays behind";
}

} // namespace
