#include "app/StretchManagerController.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/core/PropertyListSerialization.h"
#include "platform/core/Selector.h"
#include "platform/qt/AlertPresenter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A stretch index of `count` entries, a settings file, and records of the
// break-screen fade-outs and the alerts.
class StretchBrowserFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ostrel-stretch-browser-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "resources");
        bundle = std::make_unique<Bundle>((root / "resources").string());
        defaults = std::make_unique<Defaults>((root / "defaults.plist").string());
        defaults->registerDefaults({{"StretchWebPageCollectionDisabledKeysDictionaryKey",
                                     PropertyList(PropertyList::Dictionary{})}});
        AlertPresenter::shared().scriptedAnswerer = [this](const Alert& alert) {
            alerts.push_back(alert);
            return AlertResponse{};
        };
    }

    void TearDown() override {
        AlertPresenter::shared().scriptedAnswerer = nullptr;
        browser.reset();
        fs::remove_all(root);
    }

    // Makes the browser over `count` stretches, the first `excluded` excluded.
    void open(int count, int excluded) {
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
    EXPECT_EQ(text(), "(1/40) 35 selected");
    EXPECT_FALSE(checked());
    browser->showNextStretch(nullptr);
    browser->showNextStretch(nullptr);
    EXPECT_EQ(text(), "(3/40) 35 selected");
    browser->showNextStretch(nullptr);
    browser->showNextStretch(nullptr);
    browser->showNextStretch(nullptr);
    EXPECT_EQ(browser->currentIndex(), 5);
    EXPECT_TRUE(checked());
}

TEST_F(StretchBrowserFixture, ExcludingStopsAtFiveIncluded) {
    open(7, 1);
    browser->showNextStretch(nullptr);
    browser->includeCheckBox()->click();
    EXPECT_EQ(text(), "(2/7) 5 selected");
    EXPECT_FALSE(checked());
    EXPECT_TRUE(alerts.empty());

    browser->showNextStretch(nullptr);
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
    EXPECT_TRUE(Defaults((root / "defaults.plist").string())
                    .object("StretchWebPageCollectionDisabledKeysDictionaryKey")["Stretch1"]
                    .isNone());
}

TEST_F(StretchBrowserFixture, PagingWrapsAndOnlyNextFadesTheBreakScreenFirst) {
    open(3, 0);
    browser->showPreviousStretch(nullptr);
    EXPECT_EQ(browser->currentIndex(), 2);
    browser->nextButton()->click();
    EXPECT_EQ(browser->currentIndex(), 0);
    EXPECT_TRUE(browser->tryToPerform(Selector("reload:"), nullptr));
    browser->includeCheckBox()->click();
    browser->previousButton()->click();
    EXPECT_EQ(events, std::vector<std::string>{"fadeOut@2"});
    EXPECT_EQ(browser->currentIndex(), 2);
}

} // namespace
