/*
 * Runs the stretch browser over a made-up index and checks its position text, its check box, its
 * paging and how the box looks. The fixture gives each test its own folder, and open() writes the
 * index and the exclusions there before it makes the browser, so a test must call open() before it
 * touches the browser. Two hooks record what the browser does to the outside: alerts go into one
 * list and fade-outs of the break screen into another. The last test compares grey levels in
 * grabbed images instead of the widget's state.
 */
#include "app/StretchManagerController.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/core/PropertyListSerialization.h"
#include "platform/core/Selector.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/Window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A stretch index of `count` entries, a settings file, and records of the
// break-screen fade-outs and the alerts.
class StretchBrowserFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep parallel runs and other tests out of this
        // folder; what an earlier run may have left under the same name is removed next.
        root = fs::temp_directory_path() / ("ostrel-stretch-browser-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "resources");
        bundle = std::make_unique<Bundle>((root / "resources").string());
        defaults = std::make_unique<Defaults>((root / "defaults.plist").string());
        defaults->registerDefaults({{"StretchWebPageCollectionDisabledKeysDictionaryKey",
                                     PropertyList(PropertyList::Dictionary{})}});
        // The presenter is shared by the whole process and this hook holds the fixture's address,
        // so TearDown has to take it out again. Each alert is recorded and answered at once with a
        // default response.
        AlertPresenter::shared().scriptedAnswerer = [this](const Alert& alert) {
            alerts.push_back(alert);
            return AlertResponse{};
        };
    }

    void TearDown() override {
        AlertPresenter::shared().scriptedAnswerer = nullptr;
        // The browser was given plain pointers to the settings and the bundle, so it goes first,
        // while both are still there.
        browser.reset();
        fs::remove_all(root);
    }

    // Makes the browser over `count` stretches, the first `excluded` excluded.
    void open(int count, int excluded) {
        // The names count from 0: open(7, 1) makes Stretch0 to Stretch6 and excludes Stretch0
        // alone. An included stretch has no entry in the dictionary at all.
        PropertyList::Array names;
        PropertyList::Dictionary disabled;
        for (int i = 0; i < count; ++i) {
            names.push_back(PropertyList("Stretch" + std::to_string(i)));
            if (i < excluded)
                disabled["Stretch" + std::to_string(i)] = PropertyList(true);
        }
        std::string error;
        ASSERT_TRUE(PropertyListSerialization::writeXml(
            PropertyList(names), (root / "resources/StretchCollectionManager.plist").string(), &error));
        defaults->setObject("StretchWebPageCollectionDisabledKeysDictionaryKey", PropertyList(disabled));
        browser = std::make_unique<StretchManagerController>(defaults.get(), bundle.get());
        browser->fadeOutBreakScreen = [this] {
            // The index is read at the moment of the fade, which shows whether the page had
            // already turned.
            events.push_back("fadeOut@" + std::to_string(browser->currentIndex()));
        };
    }

    std::string text() const { return browser->activeStretchesTextField()->text().toStdString(); }
    bool checked() const { return browser->includeCheckBox()->isChecked(); }

    fs::path root;
    std::unique_ptr<Bundle> bundle;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<StretchManagerController> browser;
    std::vector<std::string> events;
    std::vector<Alert> alerts;
};

TEST_F(StretchBrowserFixture, ShowsPositionCountAndInclusion) {
    open(40, 5);
    // The position is shown counting from 1 while currentIndex counts from 0. Of 40 stretches 5
    // are excluded, which leaves 35.
    EXPECT_EQ(text(), "(1/40) 35 selected");
    EXPECT_FALSE(checked());
    browser->showNextStretch(nullptr);
    browser->showNextStretch(nullptr);
    EXPECT_EQ(text(), "(3/40) 35 selected");
    browser->showNextStretch(nullptr);
    browser->showNextStretch(nullptr);
    browser->showNextStretch(nullptr);
    // Five steps from index 0 pass the excluded stretches 0 to 4 and reach the first included one.
    EXPECT_EQ(browser->currentIndex(), 5);
    EXPECT_TRUE(checked());
}

TEST_F(StretchBrowserFixture, ExcludingStopsAtFiveIncluded) {
    open(7, 1);
    browser->showNextStretch(nullptr);
    // Six of the seven are included, so taking out Stretch1 leaves five, just the allowed minimum,
    // and no alert appears.
    browser->includeCheckBox()->click();
    EXPECT_EQ(text(), "(2/7) 5 selected");
    EXPECT_FALSE(checked());
    EXPECT_TRUE(alerts.empty());

    browser->showNextStretch(nullptr);
    // This would leave four, so it is refused. The click itself unticks the box, so finding it
    // ticked afterwards shows that the browser put it back.
    browser->includeCheckBox()->click();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].messageText, "Cannot deselect the stretch.");
    EXPECT_EQ(alerts[0].informativeText, "Your stretching routine must include at least 5 stretches.");
    EXPECT_TRUE(checked());
    EXPECT_EQ(text(), "(3/7) 5 selected");
    EXPECT_TRUE(browser->stretchCollectionManager().isIndexActive(2));

    // Including is always allowed, and the choice is stored.
    browser->showPreviousStretch(nullptr);
    browser->includeCheckBox()->click();
    EXPECT_TRUE(checked());
    EXPECT_EQ(text(), "(2/7) 6 selected");
    // A second Defaults over the same file reads what was stored, not what the first one holds in
    // memory. Including a stretch again leaves no value under its name.
    EXPECT_TRUE(Defaults((root / "defaults.plist").string())
                    .object("StretchWebPageCollectionDisabledKeysDictionaryKey")["Stretch1"]
                    .isNone());
}

TEST_F(StretchBrowserFixture, PagingWrapsAndOnlyNextFadesTheBreakScreenFirst) {
    open(3, 0);
    // With three stretches, going back from index 0 leads to 2 and going on from 2 leads to 0.
    browser->showPreviousStretch(nullptr);
    EXPECT_EQ(browser->currentIndex(), 2);
    browser->nextButton()->click();
    EXPECT_EQ(browser->currentIndex(), 0);
    EXPECT_TRUE(browser->tryToPerform(Selector("reload:"), nullptr));
    browser->includeCheckBox()->click();
    browser->previousButton()->click();
    // One entry for the whole test: paging back, reloading and clicking the check box add none.
    // The 2 in it is the index before the step to 0, so the fade came before the page turned.
    EXPECT_EQ(events, std::vector<std::string>{"fadeOut@2"});
    EXPECT_EQ(browser->currentIndex(), 2);
}

// How dark the darkest and how light the lightest pixel of a region are.
std::pair<int, int> darkestAndLightest(const QImage& image, const QRect& region) {
    // Both start at the opposite end of the scale, so the first pixel replaces them. QRect's
    // bottom and right still belong to the rectangle, hence the inclusive loops.
    int darkest = 255;
    int lightest = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            darkest = std::min(darkest, grey);
            lightest = std::max(lightest, grey);
        }
    return {darkest, lightest};
}

TEST_F(StretchBrowserFixture, TheIncludeStateIsPlainToSee) {
    open(8, 1);
    QCheckBox* include = browser->includeCheckBox();
    browser->window().show();
    // The box as drawn on the browser's dark background.
    auto grab = [&] {
        // The check box's place is turned from its parent's coordinates into the window's. The
        // image then begins at the check box's own corner, so the rectangles the style gives for
        // it fit without a shift.
        return browser->window()
            .grab(include->geometry().translated(
                include->parentWidget()->mapTo(&browser->window(), QPoint(0, 0))))
            .toImage();
    };
    QStyleOptionButton option;
    option.initFrom(include);
    // Three pixels are taken off each side to leave out the box's border, which could pass for a
    // dark mark.
    const QRect indicator = include->style()
                                ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, include)
                                .adjusted(3, 3, -3, -3);
    ASSERT_FALSE(checked());
    const QImage off = grab();
    browser->showNextStretch(nullptr);
    ASSERT_TRUE(checked());
    const QImage on = grab();

    // Inside the box: a light, even field when off, a dark mark on it when on.
    const auto [offDark, offLight] = darkestAndLightest(off, indicator);
    const auto [onDark, onLight] = darkestAndLightest(on, indicator);
    EXPECT_GT(offDark, 150) << "the empty box is not light";
    EXPECT_GT(onLight, 150);
    EXPECT_LT(onDark, 110) << "the check mark does not stand out from its box";
    // Both levels come from the same box: the mark has to differ from its own field by more than
    // 100 of 255 levels, not just be dark.
    EXPECT_GT(onLight - onDark, 100);
    // The title stays light on the dark background.
    const QRect title = include->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, include);
    EXPECT_GT(darkestAndLightest(on, title).second, 200);
}

} // namespace
