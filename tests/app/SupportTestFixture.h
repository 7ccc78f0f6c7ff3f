/*
 * A base for tests of code that shows alerts and opens web pages, neither of which may reach a
 * real user or browser. A test queues its replies with answer() before it runs the code; each
 * alert then takes one reply from the front of the queue and is recorded. An alert without a reply
 * fails the test, and so does a reply left over at the end, so the script must match the alerts
 * exactly.
 */
#pragma once

#include "platform/core/Defaults.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/UrlOpener.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A private defaults file and folder, alerts answered from a script (button
// titles in order; the check box ticked where asked), opened pages recorded.
class SupportTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ostrel-support-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        defaults = std::make_unique<Defaults>((folder / "defaults.plist").string());
        AlertPresenter::shared().scriptedAnswerer = [this](const Alert& alert) {
            alerts.push_back(alert);
            AlertResponse response;
            if (answers.empty()) {
                // The failure is noted but the code under test still gets a default response, so
                // it can run on to its end.
                ADD_FAILURE() << "unexpected alert: " << alert.messageText;
                return response;
            }
            const Answer answer = answers.front();
            answers.pop_front();
            // The title is turned into the button's index. A title that no button has leaves the
            // index as it was, and the check below then reports it.
            for (size_t i = 0; i < alert.buttons.size(); ++i)
                if (alert.buttons[i] == answer.button)
                    response.buttonIndex = int(i);
            // "Escape" stands for the key and not for a title: the alert itself says which button
            // that key means, so the title check lets it pass.
            if (answer.button == "Escape")
                response.buttonIndex = alert.effectiveEscapeButton();
            EXPECT_TRUE(answer.button == "Escape" || alert.buttons.at(response.buttonIndex) == answer.button)
                << "no button " << answer.button;
            response.suppressionChecked = answer.tickCheckBox;
            return response;
        };
        UrlOpener::shared().opener = [this](const std::string& url) {
            openedUrls.push_back(url);
            return true;
        };
    }

    void TearDown() override {
        AlertPresenter::shared().scriptedAnswerer = nullptr;
        // Both hooks held this fixture's address and outlive it in shared objects. The opener is
        // replaced by one that opens nothing and reports failure.
        UrlOpener::shared().opener = [](const std::string&) { return false; };
        EXPECT_TRUE(answers.empty()) << answers.size() << " scripted answers left";
        // Released before the folder that holds its file is removed.
        defaults.reset();
        std::filesystem::remove_all(folder);
    }

    void answer(std::string button, bool tickCheckBox = false) {
        answers.push_back({std::move(button), tickCheckBox});
    }

    struct Answer {
        std::string button;
        bool tickCheckBox = false;
    };

    std::filesystem::path folder;
    std::unique_ptr<Defaults> defaults;
    std::deque<Answer> answers;
    std::vector<Alert> alerts;
    std::vector<std::string> openedUrls;
};
