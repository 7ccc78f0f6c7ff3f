#include "app/BreakContentView.h"
#include "app/StretchBackgroundView.h"
#include "app/StretchCollectionManager.h"
#include "app/StretchWindowController.h"
#include "app/TipCollectionManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/core/PropertyListSerialization.h"
#include "platform/core/ValueDictionary.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(StretchBackgroundView, TheRemainingTimeIsShownInMinutesAndSeconds) {
    struct Case {
        int32_t ticks;
        const char* text;
    } cases[] = {{1200, "05:00"}, {1199, "04:59"}, {3, "00:00"},
                 {0, "00:00"},    {4, "00:01"},    {240 * 75, "75:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(StretchBackgroundView::remainingTimeText(c.ticks), c.text) << c.ticks;
}

TEST(StretchBackgroundView, AMissingFontFallsBackToTheSystemFontAtTheSameSize) {
    EXPECT_EQ(StretchBackgroundView::digitsFont().pixelSize(), 180);
}

class BreakContentTest : public ::testing::Test {
protected:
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
        PropertyListSerialization::writeXml(PropertyList(array), (root / (name + ".plist")).string(),
                                            nullptr);
    }

    // Stands for the state machine: records the commands that reach it.
    class RecordingRoute : public Responder {
    public:
        RecordingRoute() {
            addCommand(Selector("next:"), [this](Object*) { commands.push_back("next:"); });
            addCommand(Selector("previous:"), [this](Object*) { commands.push_back("previous:"); });
            addCommand(Selector("endBreakNow:"), [this](Object*) { commands.push_back("endBreakNow:"); });
        }
        std::vector<std::string> commands;
    };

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
    EXPECT_FALSE(content.selectTabViewItemWithIdentifier("Unknown"));
    EXPECT_EQ(content.selectedIdentifier(), "Stretches");
}

TEST_F(BreakContentTest, StretchesAndTipsStepThroughTheirCollections) {
    controller.showNextStretch();
    const std::string first = controller.currentStretchImage();
    EXPECT_EQ(first.rfind("home", 0), 0u) << first;
    controller.showNextStretch();
    EXPECT_NE(controller.currentStretchImage(), first);
    controller.showPreviousStretch();
    EXPECT_EQ(controller.currentStretchImage(), first);

    controller.showNextTip();
    EXPECT_EQ(controller.currentTipUrl(), "file://" + (root / "tips" / "posture.html").string());
}

TEST_F(BreakContentTest, TheButtonsSendTheirCommandsAlongTheRoute) {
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
    content.setParent(&window);
    window.show();
    for (const char* page : {"Stretches", "Tips", "TakingBreak"}) {
        content.selectTabViewItemWithIdentifier(page);
        EXPECT_TRUE(content.endBreakButton()->isVisible()) << page;
        EXPECT_EQ(content.endBreakButton()->text(), "End Break");
        EXPECT_TRUE(content.rect().contains(content.endBreakButton()->geometry())) << page;
    }
    content.selectTabViewItemWithIdentifier("Stretches");
    EXPECT_EQ(content.endBreakButton()->geometry().top(), content.nextButton()->geometry().top());
    EXPECT_GT(content.endBreakButton()->geometry().left(), content.nextButton()->geometry().right());

    EXPECT_EQ(window.focusWidget(), nullptr) << "no button is pressed by keys typed on";
    std::vector<QWidget*> reached;
    for (int i = 0; i < 3; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(window.focusWidget() ? window.focusWidget() : &window, &tab);
        reached.push_back(window.focusWidget());
    }
    EXPECT_EQ(reached, (std::vector<QWidget*>{content.previousButton(), content.nextButton(),
                                              content.endBreakButton()}));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(content.endBreakButton(), &space);
    QApplication::sendEvent(content.endBreakButton(), &spaceUp);
    EXPECT_EQ(route.commands, std::vector<std::string>{"endBreakNow:"});
    content.setParent(nullptr);
}

} // namespace
