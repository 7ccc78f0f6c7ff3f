#include "X11WindowTestDesktop.h"
#include "app/MainController.h"
#include "app/MiniIconHelper.h"
#include "app/TrayTemplateColor.h"
#include "foundation/MacOSVersion.h"
#include "platform/core/Defaults.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/StatusItem.h"

#include "support/ChildProcess.h"

#include <QAction>
#include <QMenu>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Panel {
    const char* name;
    const char* tint;
    bool darkDesktop;
};

const Panel kDarkPanel{"dark", "0x202020", true};
const Panel kLightPanel{"light", "0xf0f0f0", false};

// The tray icon of the main controller on a panel of the tray host, as the
// states show it with the registered settings (template figures). The
// desktop's style is stated by the settings portal; the application's palette
// stays Qt's light one, as for a program the desktop does not theme.
class TrayOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(setDesktopColour(qRgb(0x60, 0x80, 0xa0)));
        ImageRenderer::shared().setMiniIconComposer(
            [](const Image& image) { return MiniIconHelper::compose(image); });
        path = fs::temp_directory_path() / ("ostrel-tray-x11-" + std::to_string(::getpid()) + ".plist");
        defaults = std::make_unique<Defaults>(path.string());
        defaults->registerDefaults(
            {{"statusMenuMode", PropertyList(int64_t(1))}, {"bigSurCompatibilityMode", PropertyList(true)}});
    }
    void TearDown() override {
        follower.reset();
        controller.reset();
        EXPECT_TRUE(setDesktopStyle(false));
        ImageRenderer::shared().setMiniIconComposer(nullptr);
        ImageRenderer::shared().setTemplateColor(QColor());
        defaults.reset();
        fs::remove(path);
    }

    // Starts the program's tray icon on the panel, the desktop dark or light.
    void showOn(const Panel& panel, bool darkDesktop, bool disabled) {
        ASSERT_TRUE(testDesktop().restartTrayHost(panel.tint));
        ASSERT_TRUE(waitFor([] { return StatusItem::isSystemTrayAvailable(); }, 10000));
        ASSERT_TRUE(setDesktopStyle(darkDesktop));
        controller = std::make_unique<MainController>(defaults.get());
        follower = std::make_unique<TrayTemplateColor>(MacOSVersion::singleton(), [this] {
            if (StatusItem* item = controller->statusItem())
                item->templateColorChanged();
        });
        controller->resetStatusItem();
        StatusAppearance state;
        state.menuItemText = AttributedString("12:34");
        state.menuItemImage = Image::miniIconForTransparency(disabled ? 0.2 : 1.0);
        state.menuItemImage.isTemplate = true;
        state.applicationIcon = Image::named("Icon");
        state.isDisabled = disabled;
        controller->updateMenuAndIcon(state);
        ASSERT_TRUE(waitFor([&] { return !controller->statusItem()->geometry().isEmpty(); }, 10000))
            << "the tray host embeds the icon";
        settle(1200);
    }

    // How far the icon's most distinct pixel stands from the panel around it.
    int contrast(const std::string& shotName) {
        const QImage shot = screenshot(shotName);
        const QRect icon = controller->statusItem()->geometry();
        // The panel is the top 24 pixels at the right end; its left part is empty.
        const QRgb panel = shot.pixel(shot.width() - 115, 12);
        int most = 0;
        for (int y = icon.top(); y <= icon.bottom(); ++y)
            for (int x = icon.left(); x <= icon.right(); ++x)
                most = std::max(most, colourDistance(shot.pixel(x, y), panel));
        return most;
    }

    fs::path path;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<MainController> controller;
    std::unique_ptr<TrayTemplateColor> follower;
};

// The figure stands out from the panel: strongly while working, faintly but
// plainly while disabled (the figure at 0.2).
constexpr int kWorkingContrast = 150;
constexpr int kDisabledContrast = 35;

TEST_F(TrayOnX11, TheTemplateFigureContrastsWithTheDesktopsPanel) {
    struct Case {
        Panel panel;
        bool disabled;
    } cases[] = {{kDarkPanel, false}, {kDarkPanel, true}, {kLightPanel, false}, {kLightPanel, true}};
    for (const Case& c : cases) {
        const std::string name =
            std::string("tray-") + c.panel.name + "-panel-" + (c.disabled ? "disabled" : "working");
        showOn(c.panel, c.panel.darkDesktop, c.disabled);
        EXPECT_GE(contrast(name), c.disabled ? kDisabledContrast : kWorkingContrast) << name;
        follower.reset();
        controller.reset();
    }
}

TEST_F(TrayOnX11, TheFigureFollowsTheDesktopWhenItTurnsDark) {
    // A light desktop with a dark panel: the figure is dark, as the desktop asks.
    showOn(kDarkPanel, false, false);
    EXPECT_LT(contrast("tray-dark-panel-light-desktop"), kWorkingContrast);
    ASSERT_TRUE(setDesktopStyle(true));
    EXPECT_TRUE(waitFor([&] { return contrast("tray-dark-panel-turned-dark") >= kWorkingContrast; }, 4000))
        << "the figure turns light when the desktop turns dark";
}

// The tray shows no text; the menu a click opens names the state first, as it
// is when the menu opens, after the text changed while the menu was closed.
TEST_F(TrayOnX11, AClickOpensTheMenuWithTheLatestTextFirst) {
    QMenu menu;
    showOn(kLightPanel, false, false);
    QAction* textItem = menu.addAction(QString());
    QAction* separator = menu.addSeparator();
    menu.addAction(QStringLiteral("Take a Break Now"));
    controller->popupMenu = &menu;
    controller->statusTextMenuItem = textItem;
    controller->statusTextSeparatorItem = separator;
    controller->resetStatusItem();
    StatusAppearance state;
    state.menuItemImage = Image::miniIconForTransparency(1.0);
    state.menuItemImage.isTemplate = true;
    state.applicationIcon = Image::named("Icon");
    for (const char* text : {" 00:01 ", "[24:59]", "Ostrel 5"}) {
        state.menuItemText = AttributedString(text);
        controller->updateMenuAndIcon(state);
    }
    // The new icon is embedded again; as in showOn, it takes clicks a moment
    // later, and the tray host may still move it: a click that opened nothing
    // is made again where the icon is then.
    ASSERT_TRUE(waitFor([&] { return !controller->statusItem()->geometry().isEmpty(); }, 10000));
    settle(1200);
    ASSERT_TRUE(waitFor(
        [&] {
            const QPoint centre = controller->statusItem()->geometry().center();
            ChildProcess::run({"xdotool", "mousemove", std::to_string(centre.x()), std::to_string(centre.y()),
                               "click", "1"});
            return waitFor([&] { return menu.isVisible(); }, 1000);
        },
        10000));
    EXPECT_EQ(textItem->text(), QString("Ostrel 5"));
    EXPECT_TRUE(textItem->isVisible());
    EXPECT_TRUE(separator->isVisible());
    settle(300);
    const QImage shot = screenshot("tray-menu-open");
    // Drawn as a light menu on the light theme, not as a dark box.
    const QRect placed = menu.geometry();
    ASSERT_TRUE(shot.rect().contains(placed.topLeft()));
    EXPECT_GT(qGray(shot.pixel(placed.left() + 4, placed.center().y())), 160);

    // While it is open, it follows each change.
    state.menuItemText = AttributedString(" 00:02 ");
    controller->updateMenuAndIcon(state);
    EXPECT_EQ(textItem->text(), QString(" 00:02 "));
    menu.hide();
}

} // namespace
