/*
 * Draws two small views into images and counts their pixels, and sends one of them mouse presses
 * made by hand. The drawing tests grab a view and ask pixelsLike how many pixels in a strip of
 * columns pass a colour test, so they do not depend on exact glyph shapes. The press test joins
 * the status item view to a menu and to a controller whose count of fronts tells the left button
 * from the right one.
 */
#include "app/MainController.h"
#include "app/OST4MenuItemView.h"
#include "app/OST5StatusItemView.h"
#include "platform/core/Defaults.h"
#include "platform/qt/StatusItem.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A main controller that counts the requests to come to the front.
class CountingController : public MainController {
public:
    using MainController::MainController;
    void bringToFront(Object*) override { ++fronts; }
    int fronts = 0;
};

// Pixels of the view as drawn, with their colours counted in a strip.
int pixelsLike(const QImage& image, int fromX, int toX, const std::function<bool(QColor)>& like) {
    int count = 0;
    // The strip runs from fromX up to but not including toX, and toX is cut to the image's width.
    // Asked for 0 to 18 it looks at columns 0 to 17; a fromX at or beyond the width gives 0.
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < std::min(toX, image.width()); ++x)
            if (like(image.pixelColor(x, y)))
                ++count;
    return count;
}

void press(QWidget& widget, Qt::MouseButton button) {
    // The event carries the same point twice, in the widget's own coordinates and in the screen's.
    // sendEvent delivers it before returning, so a test can check the effects right after press.
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), button,
                      button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST(OST5StatusItemView, DrawsItsImageAndWhenAskedItsLabelAndIsAsWideAsTheyNeed) {
    OST5StatusItemView view;
    EXPECT_EQ(view.label(), "00:00");
    EXPECT_FALSE(view.showLabel());
    EXPECT_TRUE(view.acceptsFirstMouse());
    const double defaultLength = view.statusItemLength();
    EXPECT_GT(defaultLength, 24);

    view.setImage(Image::named("Icon"));
    AttributedString label("12:34");
    label.setColor(0, label.length(), Color::greenColor());
    view.setAttributedString(label);
    EXPECT_EQ(view.label(), "12:34");
    view.resize(int(view.statusItemLength()), 22);
    // Smoothed glyph edges mix the label's colour with what lies behind, so a range counts as
    // green instead of the one exact colour.
    const auto green = [](QColor c) {
        return c.alpha() > 128 && c.green() > 150 && c.red() < 100 && c.blue() < 100;
    };
    const auto drawn = [](QColor c) { return c.alpha() > 0; };

    QImage hidden = view.grab().toImage();
    EXPECT_GT(pixelsLike(hidden, 0, 18, drawn), 20) << "the image is drawn at the left";
    EXPECT_EQ(pixelsLike(hidden, 20, hidden.width(), green), 0) << "no label unless asked";

    view.setShowLabel(true);
    QImage shown = view.grab().toImage();
    EXPECT_GT(pixelsLike(shown, 20, shown.width(), green), 10)
        << "the label in its colour, right of the image";

    view.setLabel("12:34:56 and more text");
    EXPECT_GT(view.statusItemLength(), defaultLength) << "a longer label widens the item";
    view.setLabel("");
    // With no text the length is exactly 24, the value that the default "00:00" had to exceed
    // above.
    EXPECT_EQ(view.statusItemLength(), 24);
}

TEST(OST5StatusItemView, TheLeftButtonBringsTheApplicationToTheFrontAndOpensTheMenuTheRightOnlyOpensIt) {
    const fs::path path =
        fs::temp_directory_path() / ("ostrel-item-view-" + std::to_string(::getpid()) + ".plist");
    Defaults defaults(path.string());
    // Registered before the controller is asked for its status item; the test goes no further if
    // that leaves it without one.
    defaults.registerDefaults({{"statusMenuMode", PropertyList(int64_t(1))}});
    CountingController controller(&defaults);
    controller.resetStatusItem();
    ASSERT_NE(controller.statusItem(), nullptr);
    QMenu menu;
    menu.addAction(QStringLiteral("Take a Break Now"));

    OST5StatusItemView view;
    view.popUpMenu = &menu;
    view.mainController = &controller;
    press(view, Qt::LeftButton);
    EXPECT_EQ(controller.fronts, 1);
    EXPECT_TRUE(menu.isVisible());
    // Hidden again so that a visible menu after the second press can only come from the right
    // button.
    menu.hide();

    press(view, Qt::RightButton);
    EXPECT_EQ(controller.fronts, 1);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
    fs::remove(path);
}

TEST(OST4MenuItemView, HasItsOutletsAndDrawsNothing) {
    OST4MenuItemView view;
    EXPECT_EQ(view.textField, nullptr);
    EXPECT_EQ(view.image, nullptr);
    view.resize(40, 20);
    const QImage drawn = view.grab().toImage();
    const QColor background = view.palette().color(QPalette::Window);
    // The grabbed image starts out in the palette's window colour, so a pixel that differs from it
    // would have been drawn by the view.
    EXPECT_EQ(pixelsLike(drawn, 0, 40, [&](QColor c) { return c != background; }), 0);
}

} // namespace
