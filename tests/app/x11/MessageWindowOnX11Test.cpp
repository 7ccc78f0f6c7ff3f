#include "X11WindowTestDesktop.h"
#include "app/MessageBackgroundView.h"
#include "app/MessageCustomWindow.h"
#include "app/MessageWindowController.h"
#include "platform/core/Defaults.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const QRgb kLightDesktop = qRgb(0xf0, 0xf0, 0xf0);

// Messages on a light desktop, without and with a compositing manager.
class MessageWindowOnX11 : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(testDesktop().setCompositing(composited()));
        ASSERT_TRUE(setDesktopColour(kLightDesktop));
        path = fs::temp_directory_path() / ("ostrel-message-x11-" + std::to_string(::getpid()) + ".plist");
        defaults = std::make_unique<Defaults>(path.string());
        defaults->registerDefaults({{"messageWindowAlphaFront", PropertyList(0.8)}});
    }
    void TearDown() override {
        defaults.reset();
        fs::remove(path);
    }

    bool composited() const { return GetParam(); }

    // Shows the text, waits for the fade-in to end, and reads the message area
    // as the screen shows it and as a screenshot tool gets it.
    void expectOnlyTheBox(MessageWindowController& controller, const std::string& text,
                          const std::string& shotName) {
        controller.showMessage(text);
        MessageCustomWindow* window = controller.window();
        ASSERT_TRUE(waitFor([&] { return window->alphaValue() >= 0.8 - 1e-6 && !window->isFading(); }));
        settle(400);

        const QRect area = Window::centeredGeometry(MessageBackgroundView::areaSize.toSize());
        const QRect box =
            MessageBackgroundView::geometryFor(text).box.toAlignedRect().translated(area.topLeft());
        const QImage screen = screenshot(shotName).copy(area);
        const QImage dump = xwdScreenshot(shotName + "-xwd");
        ASSERT_FALSE(dump.isNull());
        const QImage xwd = dump.copy(area);
        const QRect boxInArea = box.translated(-area.topLeft());

        // Around the box, the desktop, untouched: on screen and in a screenshot.
        for (const auto& [image, source] :
             {std::pair{screen, "on screen"}, std::pair{xwd, "in an xwd screenshot"}}) {
            int covered = 0;
            for (int y = 0; y < image.height(); y += 5)
                for (int x = 0; x < image.width(); x += 5)
                    if (!boxInArea.adjusted(-1, -1, 1, 1).contains(x, y) &&
                        colourDistance(image.pixel(x, y), kLightDesktop) > 6)
                        ++covered;
            EXPECT_EQ(covered, 0) << "points around the box that hide the desktop, " << source << " ("
                                  << shotName << ")";
        }
        // The box's corners are rounded off on screen.
        for (const QPoint corner :
             {boxInArea.topLeft(), boxInArea.topRight(), boxInArea.bottomLeft(), boxInArea.bottomRight()})
            EXPECT_LE(colourDistance(screen.pixel(corner), kLightDesktop), 6)
                << "the box's corner " << corner.x() << "," << corner.y() << " (" << shotName << ")";
        // Inside the box, away from the text: black at 0.6 under the window's 0.8
        // where a compositor blends, plain black where none does.
        const QRgb inside = screen.pixel(boxInArea.left() + 6, boxInArea.center().y());
        const int expected = composited() ? int(0xf0 * (1 - 0.6 * 0.8) + 0.5) : 0;
        EXPECT_LE(std::abs(qRed(inside) - expected), 6)
            << "the box's shade " << qRed(inside) << " (" << shotName << ")";
    }

    fs::path path;
    std::unique_ptr<Defaults> defaults;
};

TEST_P(MessageWindowOnX11, EveryMessageShowsOnlyItsBox) {
    const std::string mode = composited() ? "composited" : "plain";
    MessageWindowController controller(defaults.get());
    expectOnlyTheBox(controller, "Next rest break in 1 minute.", "message-first-" + mode);
    // A longer text while the first is up, then another after the window went.
    expectOnlyTheBox(controller,
                     "The break will start as soon as you have been inactive for 15 consecutive seconds.",
                     "message-replaced-" + mode);
    controller.fadeOutNow();
    ASSERT_TRUE(waitFor([&] { return !controller.window()->isVisible(); }));
    expectOnlyTheBox(controller, "A message over two lines,\nthe second of them longer than the first.",
                     "message-again-" + mode);
}

INSTANTIATE_TEST_SUITE_P(LightDesktop, MessageWindowOnX11, ::testing::Bool(), [](const auto& info) {
    return info.param ? "WithCompositor" : "WithoutCompositor";
});

} // namespace
