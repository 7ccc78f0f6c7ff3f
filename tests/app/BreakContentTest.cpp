/*
 * Checks what is shown during a break: the countdown text and its font, the pages for stretches,
 * tips and the plain break, and the buttons below them. The controller picks the page and takes
 * items from the two collections, while button presses travel the other way, from the view to the
 * responder set as the controller's state machine. The last test lends the same view to a titled
 * window and follows its parent widget, which shows who holds it at each moment.
 */
#include "app/BreakContentView.h"
#include "app/MainController.h"
#include "app/StretchBackgroundView.h"
#include "app/StretchCollectionManager.h"
#include "app/StretchWindow.h"
#include "app/StretchWindowController.h"
#include "app/TipCollectionManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/core/PropertyListSerialization.h"
#include "platform/core/ValueDictionary.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

TEST(StretchBackgroundView, TheRemainingTimeIsShownInMinutesAndSeconds) {
    // Four ticks make a second and a started second is not counted: 1199 / 4 is 299.75, so 299
    // seconds, shown as 04:59. Minutes do not roll over into hours, so 18000 ticks give 75:00.
    struct Case {
        int32_t ticks;
        const char* text;
    } cases[] = {{1200, "05:00"}, {1199, "04:59"}, {3, "00:00"},
                 {0, "00:00"},    {4, "00:01"},    {240 * 75, "75:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(StretchBackgroundView::remainingTimeText(c.ticks), c.text) << c.ticks;
}

TEST(StretchBackgroundView, AMissingFontFallsBackToTheSystemFontAtTheSameSize) {
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFont missing = StretchBackgroundView::fontOrSystemFont("No Such Family Anywhere", 180);
    EXPECT_EQ(missing.family(), system.family());
    EXPECT_EQ(missing.pixelSize(), 180);
    // An installed family is kept.
    QString installed;
    // Qt may answer a family name with a different font, so only a family that resolves to itself
    // can prove that the requested one is kept. A machine with nothing but the system font offers
    // no such family, and the check is then skipped.
    for (const QString& family : QFontDatabase::families())
        if (family != system.family() && QFontInfo(QFont(family)).family() == family)
            installed = family;
    if (!installed.isEmpty()) {
        const QFont kept = StretchBackgroundView::fontOrSystemFont(installed, 180);
        EXPECT_EQ(kept.family(), installed);
        EXPECT_EQ(kept.pixelSize(), 180);
    }
    // The digits' own font is one of the two, at 180 pixels.
    const QFont digits = StretchBackgroundView::digitsFont();
    EXPECT_EQ(digits.pixelSize(), 180);
    EXPECT_TRUE(digits.family() == "HelveticaNeue" || digits.family() == system.family())
        << digits.family().toStdString();
}

class BreakContentTest : public ::testing::Test {
protected:
    // The index files are written before the collection managers are built, since a manager stops
    // the program when its index is missing. The controller gets its view, managers and route
    // before awakeFromNib is called.
    void SetUp() override {
        root = fs::temp_directory_path() / ("ostrel-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "tips");
        writeIndex("StretchCollectionManager", {"Neck", "Back", "Wrist"});
        writeIndex("TipCollectionManager", {"posture"});
        std::ofstream(root / "tips" / "posture.html") << "<p>Sit up.</p>";
        bundle = std::make_unique<Bundle>(root.string());
        defaults = std::make_unique<Defaults>((root / "defaults.plist").string());
        stretches = std::make_unique<StretchCollectionManager>(defaults.get(), bundle.get());
        tips = std::make_unique<TipCollectionManager>(defaults.get(), bundle.get());
        controller.contentView = &content;
        controller.stretchCollectionManager = stretches.get();
        controller.tipCollectionManager = tips.get();
        controller.stateMachine = &route;
        controller.awakeFromNib();
    }
    void TearDown() override { fs::remove_all(root); }

    void writeIndex(const std::string& name, const std::vector<std::string>& entries) {
        PropertyList::Array array;
        for (const auto& entry : entries)
            array.push_back(PropertyList(entry));
        // No error text is asked for and the result is not checked here; an index that failed to
        // be written shows up when its manager is built.
        PropertyListSerialization::writeXml(PropertyList(array), (root / (name + ".plist")).string(),
                                            nullptr);
    }

    // Stands for the state machine: records the commands that reach it.
    class RecordingRoute : public Responder {
    public:
        // The handlers capture this, so the object has to stay where it was constructed; a copy's
        // handlers would still write to the first one's list.
        RecordingRoute() {
            addCommand(Selector("next:"), [this](Object*) { commands.push_back("next:"); });
            addCommand(Selector("previous:"), [this](Object*) { commands.push_back("previous:"); });
            addCommand(Selector("endBreakNow:"), [this](Object*) { commands.push_back("endBreakNow:"); });
        }
        std::vector<std::string> commands;
    };

    // Members are destroyed from the last to the first: the controller goes before the route, view
    // and managers it points to, and the managers go before the settings and bundle. Keep this
    // order when adding members.
    fs::path root;
    std::unique_ptr<Bundle> bundle;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<StretchCollectionManager> stretches;
    std::unique_ptr<TipCollectionManager> tips;
    BreakContentView content;
    RecordingRoute route;
    StretchWindowController controller;
};

TEST_F(BreakContentTest, TheBreakStateSelectsThePages) {
    controller.showTipsTab();
    EXPECT_EQ(content.selectedIdentifier(), "Tips");
    controller.showTakingBreakTab();
    EXPECT_EQ(content.selectedIdentifier(), "TakingBreak");
    EXPECT_TRUE(content.previousButton()->isHidden()) << "the plain page has nothing to step through";
    controller.showStretchesTab();
    EXPECT_EQ(content.selectedIdentifier(), "Stretches");
    // An unknown identifier is refused by the return value and leaves the selected page as it was.
    EXPECT_FALSE(content.selectTabViewItemWithIdentifier("Unknown"));
    EXPECT_EQ(content.selectedIdentifier(), "Stretches");
}

TEST_F(BreakContentTest, StretchesAndTipsStepThroughTheirCollections) {
    controller.showNextStretch();
    const std::string first = controller.currentStretchImage();
    // rfind with position 0 can match only at the start, so this checks the prefix "home" without
    // naming the entry, which is drawn at random.
    EXPECT_EQ(first.rfind("home", 0), 0u) << first;
    controller.showNextStretch();
    // The draw is not scripted, so the test relies only on a stretch not following itself while
    // others are active.
    EXPECT_NE(controller.currentStretchImage(), first);
    controller.showPreviousStretch();
    EXPECT_EQ(controller.currentStretchImage(), first);

    // The index holds a single tip, so the draw has one possible outcome.
    controller.showNextTip();
    EXPECT_EQ(controller.currentTipUrl(), "file://" + (root / "tips" / "posture.html").string());
}

TEST_F(BreakContentTest, TheButtonsSendTheirCommandsAlongTheRoute) {
    // click() emits its signal before it returns, so the commands can be compared at once without
    // running the event loop.
    content.nextButton()->click();
    content.previousButton()->click();
    content.endBreakButton()->click();
    EXPECT_EQ(route.commands, (std::vector<std::string>{"next:", "previous:", "endBreakNow:"}));
}

// End Break is on every page, next to Previous and Next, and Tab reaches the
// buttons in their order from a window where nothing has the focus; the
// keyboard presses them.
TEST_F(BreakContentTest, EndBreakIsOnEveryPageAndTheKeyboardReachesTheButtons) {
    QWidget window;
    // The parent is set before the window is shown because setParent hides a widget. As a child at
    // that moment the content is shown along with the window, and isVisible() below needs each
    // ancestor to be visible.
    content.setParent(&window);
    window.show();
    for (const char* page : {"Stretches", "Tips", "TakingBreak"}) {
        content.selectTabViewItemWithIdentifier(page);
        EXPECT_TRUE(content.endBreakButton()->isVisible()) << page;
        EXPECT_EQ(content.endBreakButton()->text(), "End Break");
        // A child's geometry is in its parent's coordinates, so it can be held against the
        // content's own rectangle to show that nothing is cut off.
        EXPECT_TRUE(content.rect().contains(content.endBreakButton()->geometry())) << page;
    }
    content.selectTabViewItemWithIdentifier("Stretches");
    EXPECT_EQ(content.endBreakButton()->geometry().top(), content.nextButton()->geometry().top());
    EXPECT_GT(content.endBreakButton()->geometry().left(), content.nextButton()->geometry().right());

    // The window gives the focus to the first widget that takes it: the
    // content, which presses nothing; Tab goes on to the buttons.
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&window, &first);
    EXPECT_EQ(window.focusWidget(), &content) << "no button is pressed by keys typed on";
    std::vector<QWidget*> reached;
    for (int i = 0; i < 3; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The focus widget is asked for again in each round, because the Tab before has moved it;
        // sending all three to one widget would not walk along the buttons.
        QApplication::sendEvent(window.focusWidget(), &tab);
        reached.push_back(window.focusWidget());
    }
    EXPECT_EQ(reached, (std::vector<QWidget*>{content.previousButton(), content.nextButton(),
                                              content.endBreakButton()}));
    // A push button reacts to Space when the key is released, so the press alone would record
    // nothing.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(content.endBreakButton(), &space);
    QApplication::sendEvent(content.endBreakButton(), &spaceUp);
    EXPECT_EQ(route.commands, std::vector<std::string>{"endBreakNow:"});
    // The content is a member of the fixture, not a heap object. Left as a child, it would be
    // deleted by the window's destructor and then destroyed again with the fixture. The checks
    // above do not end the test when they fail, so this line is still reached.
    content.setParent(nullptr);
}

// The debug command's window: the content the break screen holds, lent to a
// titled window and handed back when it closes.
TEST(BreakContentOnItsOwn, TheDebugCommandShowsTheContentInAWindowThatClosesAndHandsItBack) {
    // Declared first and therefore destroyed last: the content ends up as its child and is deleted
    // with it, after the controller that points to the content is gone.
    QWidget breakScreen;
    StretchWindow window(
        Rect{0, 0, double(BreakContentView::preferredWidth), double(BreakContentView::preferredHeight)});
    auto* content = new BreakContentView;
    window.setContentView(content);
    StretchWindowController controller;
    controller.window = &window;
    controller.contentView = content;
    controller.awakeFromNib();
    int returned = 0;
    // The count shows that a dismissal hands the content back exactly once: 1 after Escape, 2
    // after close().
    controller.returnContent = [&] {
        ++returned;
        content->setParent(&breakScreen);
    };
    // The break screen took the content at the end of launch.
    content->setParent(&breakScreen);
    MainController main;
    main.stretchController = &controller;

    auto dismissals = std::vector<std::function<void()>>{
        [&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&window, &escape);
        },
        [&] { window.close(); },
    };
    for (size_t i = 0; i < dismissals.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(main.tryToPerform(Selector("actionOne:"), nullptr));
        // A window that did not open makes the rest of the round meaningless, so this check ends
        // the test.
        ASSERT_TRUE(window.isVisible());
        EXPECT_FALSE(window.windowFlags() & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint))
            << "no title bar to close it with";
        EXPECT_EQ(content->window(), &window);
        EXPECT_TRUE(content->isVisible());
        EXPECT_EQ(content->size(), window.size());
        // Something is drawn: not one flat colour.
        const QImage shown = window.grab().toImage();
        std::set<QRgb> colours;
        // Every seventh pixel in both directions is enough to tell a drawn page from an empty one.
        for (int y = 0; y < shown.height(); y += 7)
            for (int x = 0; x < shown.width(); x += 7)
                colours.insert(shown.pixel(x, y));
        EXPECT_GT(colours.size(), 3u);

        dismissals[i]();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(returned, int(i) + 1);
        EXPECT_EQ(content->parentWidget(), &breakScreen);
    }

    // During a break the content stays on the break screen.
    breakScreen.show();
    main.testStretchWindow(nullptr);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(content->parentWidget(), &breakScreen);
}

} // namespace
