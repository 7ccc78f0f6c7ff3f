/*
 * Checks the tray item's icon, tooltip and menu title against the image and title it is given. The
 * item counts its icon and tooltip updates, which lets the tests show that repeated, equal input
 * does not touch the tray. Icons come from the shared ImageRenderer, for which the fixture
 * supplies a simple composer that paints plain squares. An item with an empty image goes into
 * letter mode and draws its title as the icon.
 */
#include "platform/qt/StatusItem.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/ImageRenderer.h"
#include "support/QtLogCapture.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Replaces the composer of the shared renderer for the length of one test. The composer captures
// the fixture, so TearDown() must remove it before the fixture is gone.
class StatusItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImageRenderer::shared().setMiniIconComposer([this](const Image& image) {
            ++composed;
            // A square filled with one colour, so that a single pixel is enough to tell which
            // image was drawn.
            QImage result(18, 18, QImage::Format_ARGB32_Premultiplied);
            result.fill(toQColor(image.color));
            return result;
        });
    }
    void TearDown() override { ImageRenderer::shared().setMiniIconComposer(nullptr); }

    // Rises only when the renderer really composes an image; a cached one leaves it alone.
    int composed = 0;
};

AttributedString coloured(const std::string& text, const Color& color) {
    AttributedString s(text);
    s.setColor(0, s.length(), color);
    return s;
}

QRgb centrePixel(const QIcon& icon) {
    const QImage image = icon.pixmap(22, 22).toImage();
    // Measured from the image received, whose size can differ from the 22 by 22 asked for.
    return image.pixel(image.width() / 2, image.height() / 2);
}

} // namespace

TEST_F(StatusItemTest, TrayIsTouchedOnlyWhenIconOrTextChanges) {
    StatusItem item;
    // The counts are compared with those right after construction, so updates made by the
    // constructor do not matter.
    const int icons = item.iconUpdateCount();
    const int tips = item.toolTipUpdateCount();

    item.setImage(Image::miniIconForColor(Color::greenColor()));
    item.setAttributedTitle(coloured("12:00", Color::greenColor()));
    EXPECT_EQ(item.iconUpdateCount(), icons + 1);
    EXPECT_EQ(item.toolTipUpdateCount(), tips + 1);
    EXPECT_EQ(item.currentToolTip(), QString("12:00"));

    // A tick that produces the same output changes nothing in the tray.
    for (int tick = 0; tick < 5; ++tick) {
        item.setImage(Image::miniIconForColor(Color::greenColor()));
        item.setAttributedTitle(coloured("12:00", Color::greenColor()));
    }
    EXPECT_EQ(item.iconUpdateCount(), icons + 1);
    EXPECT_EQ(item.toolTipUpdateCount(), tips + 1);

    // New text only: the tooltip changes, the icon stays.
    item.setAttributedTitle(coloured("12:01", Color::greenColor()));
    EXPECT_EQ(item.iconUpdateCount(), icons + 1);
    EXPECT_EQ(item.toolTipUpdateCount(), tips + 2);

    // A new zone colour: a new icon.
    item.setImage(Image::miniIconForColor(Color::yellowColor()));
    EXPECT_EQ(item.iconUpdateCount(), icons + 2);
    EXPECT_EQ(item.toolTipUpdateCount(), tips + 2);
    EXPECT_EQ(QColor(centrePixel(item.currentIcon())), QColor(Qt::yellow));
}

TEST_F(StatusItemTest, LetterModeDrawsTheTitlesLetterInItsColour) {
    StatusItem item;
    // With no image to show, the item falls back to drawing the title.
    item.setImage(Image{});
    item.setAttributedTitle(coloured("G", Color::greenColor()));
    ASSERT_TRUE(item.isLetterMode());
    EXPECT_EQ(item.currentToolTip(), QString("G"));

    const QImage icon = item.currentIcon().pixmap(22, 22).toImage();
    ASSERT_FALSE(icon.isNull());
    int green = 0;
    int other = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QColor c = icon.pixelColor(x, y);
            // Skips the background and the soft, antialiased edges of the letter, so that only
            // solid pixels are judged by colour.
            if (c.alpha() < 200)
                continue;
            if (c.green() > 200 && c.red() < 60 && c.blue() < 60)
                ++green;
            else
                ++other;
        }
    EXPECT_GT(green, 10) << "the letter is drawn in the title's colour";
    EXPECT_EQ(other, 0);

    const int icons = item.iconUpdateCount();
    // The same letter in the same colour draws no new icon, while the next call changes both and
    // does.
    item.setAttributedTitle(coloured("G", Color::greenColor()));
    EXPECT_EQ(item.iconUpdateCount(), icons);
    item.setAttributedTitle(coloured("Y", Color::yellowColor()));
    EXPECT_EQ(item.iconUpdateCount(), icons + 1);
    // Back to an icon with the same letter text: the figure replaces the letter.
    item.setImage(Image::miniIconForColor(Color::yellowColor()));
    EXPECT_FALSE(item.isLetterMode());
    EXPECT_EQ(item.iconUpdateCount(), icons + 2);
}

TEST_F(StatusItemTest, EmptyTitleWithIconKeepsTheIcon) {
    StatusItem item;
    item.setImage(Image::miniIconForColor(Color::redColor()));
    // An empty title does not turn letter mode on as long as there is an image.
    item.setTitle("");
    EXPECT_FALSE(item.isLetterMode());
    EXPECT_EQ(QColor(centrePixel(item.currentIcon())), QColor(Qt::red));
    EXPECT_EQ(item.currentToolTip(), QString());
}

TEST_F(StatusItemTest, TheMenusFirstItemShowsTheTitleAlsoWhileTheMenuIsOpen) {
    QMenu menu;
    QAction* titleItem = menu.addAction(QString());
    QAction* separator = menu.addSeparator();
    menu.addAction(QStringLiteral("Take a Break Now"));
    StatusItem item;
    item.setMenu(&menu);
    item.setTitleMenuItem(titleItem, separator);
    // Handing over the two actions hides them at once; the first title that is not empty shows
    // them, and an empty one hides them again.
    EXPECT_FALSE(titleItem->isVisible()) << "no title yet";
    EXPECT_FALSE(separator->isVisible());

    item.setAttributedTitle(coloured("Next break in 12:34", Color::greenColor()));
    EXPECT_EQ(titleItem->text(), QString("Next break in 12:34"));
    EXPECT_TRUE(titleItem->isVisible());
    EXPECT_TRUE(separator->isVisible());
    EXPECT_FALSE(titleItem->isEnabled()) << "the text is not a command";

    // popup() returns at once, unlike exec(), so the title can be changed below while the menu is
    // open.
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(menu.isVisible());
    item.setTitle("Next break in 12:33");
    EXPECT_EQ(titleItem->text(), QString("Next break in 12:33"));

    // Shown literally: "&" is no mnemonic in a menu item.
    item.setTitle("Work & rest");
    // With no icon text of its own, QAction derives it from text() with the mnemonic markers
    // stripped. A doubled "&&" in the text therefore reads as a single "&" here.
    EXPECT_EQ(titleItem->iconText(), QString("Work & rest"));
    menu.hide();

    item.setTitle("");
    EXPECT_FALSE(titleItem->isVisible());
    EXPECT_FALSE(separator->isVisible());
}

TEST_F(StatusItemTest, RendererCachesByDescription) {
    ImageRenderer& renderer = ImageRenderer::shared();
    // The renderer is shared by the tests in this process, so images cached earlier would spoil
    // the count of compositions.
    renderer.clearCache();
    renderer.image(Image::miniIconForColor(Color::redColor()));
    renderer.image(Image::miniIconForColor(Color::redColor()));
    EXPECT_EQ(composed, 1);
    // Alpha is part of the description: half-transparent red is a different cache entry from
    // opaque red.
    renderer.image(Image::miniIconForColor(Color::redColor().withAlpha(0.5)));
    EXPECT_EQ(composed, 2);
    EXPECT_TRUE(renderer.image(Image{}).isNull());
    EXPECT_TRUE(renderer.image(Image::named("no such image anywhere")).isNull());

    // A template is drawn in the template colour, keeping its shape.
    renderer.setTemplateColor(Qt::blue);
    Image figure = Image::miniIconForColor(Color::redColor());
    figure.isTemplate = true;
    const QImage tinted = renderer.image(figure);
    // Pixel (9, 9) lies in the middle of the 18 by 18 square.
    EXPECT_EQ(QColor(tinted.pixel(9, 9)), QColor(Qt::blue));
    // An invalid colour takes the blue back out of the shared renderer, for the tests that follow.
    renderer.setTemplateColor(QColor());
}

// Where the desktop offers no tray (Qt's offscreen and Wayland platforms here),
// the icon is not handed to Qt's X11 tray, which would connect to a signal that
// only the X11 platform has.
TEST_F(StatusItemTest, WithoutATrayNothingIsConnectedToTheX11TraysSignal) {
    ASSERT_FALSE(StatusItem::isSystemTrayAvailable());
    QtLogCapture log;
    {
        // The inner scope destroys the item before the log is read, so messages from its
        // construction, use and destruction all count.
        StatusItem item;
        item.setTitle("12:00");
    }
    EXPECT_EQ(log.messages().size(), 0u) << log.text();
}
