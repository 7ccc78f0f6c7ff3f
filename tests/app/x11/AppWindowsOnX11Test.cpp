/*
 * Opens the application's windows under a real window manager and checks them as they appear on
 * the screen, frame included, saving screenshots on the way. Each test shows a window, waits with
 * waitForFramedWindow until it has a title bar, and then measures its geometry or the pixels of a
 * screenshot. The frame's size comes from the window manager through xprop, and user actions such
 * as moving a window or pressing Escape are made with xdotool. The fixture supplies settings, an
 * engine on a manual clock and shortcut settings in a folder of the test's own.
 */
#include "app/AboutPanel.h"
#include "app/BreakContentView.h"
#include "app/MainController.h"
#include "app/PreferencesController.h"
#include "app/StretchCollectionManager.h"
#include "app/StretchManagerController.h"
#include "app/StretchWindow.h"
#include "app/StretchWindowController.h"
#include "app/TipCollectionManager.h"
#include "engine/Engine.h"
#include "engine/EngineBuilder.h"
#include "engine/EngineServices.h"
#include "engine/RegisteredDefaults.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/ManualClock.h"
#include "platform/core/PropertyList.h"
#include "platform/qt/Window.h"
#include "shortcuts/DataModel.h"
#include "support/ChildProcess.h"
#include "support/X11TestSteps.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using X11TestSteps::waitFor;

// Lets the window manager place and decorate, and the window draw.
void settle(int milliseconds = 400) {
    X11TestSteps::settle(milliseconds);
}

// The window manager's frame around the window (left, right, top, bottom), as
// the window manager announces it; none before it has framed the window.
std::optional<QMargins> frameExtents(QWidget* window) {
    ChildProcess xprop;
    if (!xprop.start({"xprop", "-id", std::to_string(window->winId()), "_NET_FRAME_EXTENTS"}, {}, 1))
        return std::nullopt;
    std::optional<QMargins> extents;
    // Reads until the program ends or no line comes within two seconds. A reply without four
    // numbers, as for a window not yet framed, leaves the result empty.
    while (auto line = xprop.readLine(2.0)) {
        int left = 0, right = 0, top = 0, bottom = 0;
        if (std::sscanf(line->c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left, &right, &top,
                        &bottom) == 4)
            extents = QMargins(left, top, right, bottom);
    }
    xprop.wait(2.0);
    return extents;
}

// The window with its frame, on the screen.
QRect framedGeometry(QWidget* window) {
    // geometry() leaves the frame out, so its margins are added. While no frame is announced they
    // count as zero and the bare window is returned.
    return window->geometry().marginsAdded(frameExtents(window).value_or(QMargins()));
}

// Waits until the window is on screen in a frame with a title bar, then lets it draw.
bool waitForFramedWindow(QWidget* window, int milliseconds = 10000) {
    const bool framed = waitFor(
        [window] {
            // These cheap checks come first because frameExtents starts a process on each call. An
            // unexposed window has nothing on screen to look at yet.
            if (!window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed())
                return false;
            const auto extents = frameExtents(window);
            // A frame may be announced without a title bar; a top margin above zero is what tells
            // them apart.
            return extents && extents->top() > 0;
        },
        milliseconds);
    settle();
    return framed;
}

fs::path screenshotFolder() {
    fs::path folder = fs::path(OSTREL_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    return folder;
}

// The window with its frame as it is on the screen, saved under `name`.
QImage screenshotOf(QWidget* window, const std::string& name) {
    // Eight more pixels on each side show some desktop around the frame. Code that looks for a
    // pixel in the image has to add these 8 as well as the frame's margins.
    const QRect frame = framedGeometry(window).adjusted(-8, -8, 8, 8);
    // Window 0 is the whole desktop, so the window manager's frame is in the picture; a grab of
    // the widget itself would lack it. Whatever covers the window is in the picture too.
    QImage image = QGuiApplication::primaryScreen()
                       ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                       .toImage();
    image.save(QString::fromStdString((screenshotFolder() / (name + ".png")).string()));
    return image;
}

// Settings, an engine over them and the shortcut settings, in a folder of the test's own.
class AppWindowsOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("ostrel-windows-x11-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        defaults = std::make_unique<Defaults>((folder / "defaults.plist").string());
        // Done before the engine and the shortcut settings are built, as both work over these
        // settings.
        RegisteredDefaults::registerDefaults(*defaults, nullptr);
        EngineServices services;
        services.defaults = defaults.get();
        services.clock = &clock;
        engine = EngineBuilder::build(services);
        shortcuts = std::make_unique<DataModel>(*defaults);
    }
    void TearDown() override {
        // The engine and the shortcut settings were built over the defaults, so both go before
        // them, and the folder with the file goes last.
        engine.reset();
        shortcuts.reset();
        defaults.reset();
        fs::remove_all(folder);
    }

    fs::path folder;
    // The engine gets its time from here, so the real clock does not decide what it does during a
    // test.
    ManualClock clock{800000000};
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<DataModel> shortcuts;
};

TEST_F(AppWindowsOnX11, ThePreferencesWindowOpensCentredWithEveryPage) {
    PreferencesController preferences(*engine, defaults.get(), nullptr,
                                      SoundChoiceList::standard(Bundle::main()), shortcuts.get());
    // The window's hot key callbacks are set to do nothing, so no real keys are registered on the
    // desktop.
    preferences.disableAllHotKeys = [] {};
    preferences.registerHotKeys = [] {};
    Window& window = preferences.window();
    preferences.showWindow(nullptr);
    preferences.update();
    ASSERT_TRUE(waitForFramedWindow(&window)) << "the window manager gave it no title bar";

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = framedGeometry(&window);
    // The frame's centre may be up to 12 pixels off sideways; the height is not compared, only
    // that the whole frame lies on the screen.
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 12) << "not centred";
    EXPECT_TRUE(screen.contains(frame));

    // Indexed by page number, so the order must be that of the pages, and a page added to the
    // window needs a name here too.
    const char* names[] = {"general", "adaptation", "breaks", "sounds", "shortcuts"};
    for (int page = 0; page < preferences.pages()->count(); ++page) {
        preferences.setSelection({page});
        settle(250);
        const QImage shot = screenshotOf(&window, std::string("preferences-") + names[page]);
        EXPECT_FALSE(shot.isNull());
        // Every row of the page is inside the window.
        QWidget* shown = preferences.pages()->widget(page);
        // The search goes down through all levels of the page. Hidden controls are passed over,
        // and so are those that are windows of their own, since they need not lie inside this one.
        for (QWidget* control : shown->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->isWindow())
                continue;
            // A control's position is relative to its parent, so it is mapped to the window before
            // the two rectangles are compared.
            const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(window.rect().contains(place))
                << names[page] << ": " << control->metaObject()->className() << " "
                << control->objectName().toStdString() << " is cut off";
        }
    }

    // The sounds to choose from: the program's, the user's and the desktop's.
    preferences.setSelection({3});
    settle(250);
    QComboBox* popup = preferences.soundPopupButton("WhenTheBreakStarts");
    popup->showPopup();
    ASSERT_TRUE(waitFor([&] { return popup->view()->isVisible(); }));
    settle(300);
    const QRect list = popup->view()->window()->geometry();
    const QRect framed = framedGeometry(&window);
    // The open list is a window of its own and may reach beyond the frame, so the picture grows to
    // hold both. With a frame at x 100, 600 wide, and a list ending at 750, it is 650 wide.
    QGuiApplication::primaryScreen()
        ->grabWindow(0, framed.x(), framed.y(), std::max(framed.width(), list.right() - framed.x()),
                     std::max(framed.height(), list.bottom() - framed.y()))
        .save(QString::fromStdString((screenshotFolder() / "preferences-sounds-list.png").string()));
    QStringList titles;
    for (int i = 0; i < popup->count(); ++i)
        titles.push_back(popup->itemText(i));
    // Given an error code, the iterator does not throw when the folder is missing: the loop then
    // has no entries and checks nothing. Sounds are offered without their extension, so "bell.oga"
    // must appear as "bell".
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(SoundChoiceList::systemSoundFolder, error))
        EXPECT_TRUE(titles.contains(QString::fromStdString(entry.path().stem().string())))
            << entry.path() << " is not offered";
    popup->hidePopup();
    settle(200);

    // Moved by the user, closed and opened again: where it was left.
    ChildProcess::run({"xdotool", "windowmove", std::to_string(window.winId()), "40", "60"});
    ASSERT_TRUE(waitFor([&] { return framedGeometry(&window).topLeft() != frame.topLeft(); }));
    settle();
    // Read only after the window has settled, since a position from halfway through the move would
    // make the later comparison fail.
    const QPoint moved = window.pos();
    window.close();
    settle();
    preferences.showWindow(nullptr);
    ASSERT_TRUE(waitForFramedWindow(&window));
    // Sideways and vertical drift together may come to 2 pixels.
    EXPECT_LE((window.pos() - moved).manhattanLength(), 2);
}

TEST_F(AppWindowsOnX11, TheAboutBoxShowsItsWholeTitleAndText) {
    MainController controller(defaults.get());
    controller.showCustomAboutBox(nullptr);
    QWidget* panel = nullptr;
    // The controller does not hand out its panel, so the test looks for a visible AboutPanel among
    // the application's top-level windows until one turns up.
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<AboutPanel*>(widget) && widget->isVisible())
                panel = widget;
        return panel != nullptr;
    }));
    ASSERT_TRUE(waitForFramedWindow(panel)) << "no title bar";
    screenshotOf(panel, "about-box");
    const QRect frame = framedGeometry(panel);
    QFont bold = panel->font();
    bold.setBold(true);
    // The title is drawn by the window manager, so its width is estimated with the panel's own
    // font in bold. The frame must be 120 pixels wider than that, or the title could be cut short.
    EXPECT_GT(frame.width(), QFontMetrics(bold).horizontalAdvance(panel->windowTitle()) + 120);
    panel->close();
}

TEST_F(AppWindowsOnX11, TheStretchBrowserShowsAnExcludedStretchAsExcluded) {
    StretchManagerController browser(defaults.get());
    browser.fadeOutBreakScreen = [] {};
    // The second stretch excluded.
    const std::string second = browser.stretchCollectionManager().entries().at(1);
    // Written after the browser was made but before its window is shown, so the browser has to
    // take up the settings as they are now.
    defaults->setObject("StretchWebPageCollectionDisabledKeysDictionaryKey",
                        PropertyList(PropertyList::Dictionary{{second, PropertyList(true)}}));
    browser.showWindow(nullptr);
    ASSERT_TRUE(waitForFramedWindow(&browser.window()));
    QCheckBox* include = browser.includeCheckBox();
    QStyleOptionButton option;
    option.initFrom(include);
    // The style gives the box relative to the check box; it is moved into window coordinates, and
    // 3 pixels are taken off each side to leave its border out.
    const QRect box = include->style()
                          ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, include)
                          .translated(include->mapTo(&browser.window(), QPoint(0, 0)))
                          .adjusted(3, 3, -3, -3);
    auto darkest = [&](const QImage& shot) {
        // Leads from window coordinates to those of the screenshot, which begins 8 pixels outside
        // the frame. With a frame 5 wide at the left and 24 high at the top, the offset is (13,
        // 32).
        const QPoint offset = browser.window().geometry().topLeft() -
                              framedGeometry(&browser.window()).topLeft() + QPoint(8, 8);
        int value = 255;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                value = std::min(value, qGray(shot.pixel(QPoint(x, y) + offset)));
        return value;
    };
    // The browser opens on the first stretch, which is not excluded; the step below leads to the
    // second, which is.
    ASSERT_TRUE(include->isChecked());
    const int included = darkest(screenshotOf(&browser.window(), "stretch-browser-included"));
    browser.showNextStretch(nullptr);
    settle();
    ASSERT_FALSE(include->isChecked());
    const int excluded = darkest(screenshotOf(&browser.window(), "stretch-browser-excluded"));
    // The darkest pixel alone decides: a check mark brings it below 110, while an empty box must
    // stay above 150 throughout.
    EXPECT_LT(included, 110) << "no dark check mark";
    EXPECT_GT(excluded, 150) << "the empty box is not light";
}

TEST_F(AppWindowsOnX11, ShowBreakContentShowsTheContentInAWindowThatEscapeCloses) {
    StretchCollectionManager stretches(defaults.get());
    TipCollectionManager tips(defaults.get());
    auto* window = new StretchWindow(
        Rect{0, 0, double(BreakContentView::preferredWidth), double(BreakContentView::preferredHeight)});
    auto* content = new BreakContentView;
    window->setContentView(content);
    StretchWindowController controller;
    controller.window = window;
    controller.contentView = content;
    controller.stretchCollectionManager = &stretches;
    controller.tipCollectionManager = &tips;
    // Called by hand once the window, the view and both collections are set, since no nib is
    // loaded here to do it.
    controller.awakeFromNib();
    controller.showStretchesTab();
    controller.showNextStretch();
    // The break screen holds the content since the end of launch.
    QWidget breakScreen;
    // This takes the content out of its window, so the window can show it below only if the
    // controller fetches it back.
    content->setParent(&breakScreen);
    int returned = 0;
    // Run when the window gives the content up. It does what the break screen would, and counts
    // the calls so that a double return shows.
    controller.returnContent = [&] {
        ++returned;
        content->setParent(&breakScreen);
    };
    MainController main(defaults.get());
    main.stretchController = &controller;
    main.actionOne(nullptr);
    ASSERT_TRUE(waitForFramedWindow(window)) << "no title bar to close it with";
    const QImage shot = screenshotOf(window, "debug-break-content");
    // The stretch card is drawn: many colours in the middle of the window.
    std::set<QRgb> colours;
    // Each fifth pixel across the middle half in both directions is enough to tell a drawn card
    // from an evenly filled window, which would give just a few colours.
    for (int y = shot.height() / 4; y < shot.height() * 3 / 4; y += 5)
        for (int x = shot.width() / 4; x < shot.width() * 3 / 4; x += 5)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 20u);

    // With --sync, xdotool waits until the window is active, so the key does not come before the
    // window can take it.
    ChildProcess::run({"xdotool", "windowactivate", "--sync", std::to_string(window->winId())});
    ChildProcess::run({"xdotool", "key", "--window", std::to_string(window->winId()), "Escape"});
    EXPECT_TRUE(waitFor([&] { return !window->isVisible(); })) << "Escape did not close it";
    // Closing hands the content back exactly once, and to the parent it had before.
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(content->parentWidget(), &breakScreen);
    // The content now belongs to breakScreen, so deleting the window leaves it alone; breakScreen
    // deletes it as its child at the end of the test.
    delete window;
}

} // namespace
