/*
 * Checks how an alert description becomes an answer by two routes: a scripted answerer that stands
 * in for the panel, and a real QMessageBox driven from a timer. Because runModal blocks its
 * caller, a test arms whenPanelShows first; the timer then fires inside the panel's own event
 * loop, looks at the box and ends it. The alert builders supply the input, and
 * expectShownAsWritten compares a box with its alert for both the blocking and the non-blocking
 * way of showing it.
 */
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/ModalGate.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Sets neither an escape index nor a suppression box, so the tests that use it see the defaults
// for both.
Alert dockAlert() {
    Alert alert;
    alert.messageText = "Run Ostrel 5 as a dockless application with no main menu and no dock tile?";
    alert.informativeText = "You can still access Ostrel 5 via its icon.";
    alert.buttons = {"OK", "Cancel"};
    alert.style = Alert::Style::Informational;
    return alert;
}

// Acts on the panel once it is up: `act` receives the message box.
void whenPanelShows(std::function<void(QMessageBox&)> act) {
    // On the heap because it has to outlive this function: it does its work only later, in the
    // event loop that runModal starts.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No message box is up yet, so the next tick, 10 ms later, looks again.
        if (!box)
            return;
        // Stopped before act runs: if act turns the event loop, another tick would run it a second
        // time on the same box.
        poll->stop();
        // Deletion is deferred because the timer is still emitting the signal that runs this
        // lambda, and the lambda owns act.
        poll->deleteLater();
        act(*box);
    });
    poll->start(10);
}

// Sends the key press straight to the widget, so its effect can be checked as soon as this
// returns. No key release follows.
void press(QWidget& widget, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &down);
}

} // namespace

TEST(AlertPresenterTest, ScriptedAnswererRunsInsideTheModalGate) {
    AlertPresenter presenter;
    // Starts as the opposite of what is expected, so the check after the run also proves that the
    // answerer was called.
    bool gateOpenDuringAlert = true;
    Alert seen;
    presenter.scriptedAnswerer = [&](const Alert& alert) {
        gateOpenDuringAlert = ModalGate::shared().isOpen();
        seen = alert;
        // Answers with the second button and a ticked suppression box; button index 1 must read as
        // modal response 1001 below.
        return AlertResponse{1, true};
    };
    const AlertResponse response = presenter.runModal(dockAlert());
    EXPECT_FALSE(gateOpenDuringAlert);
    EXPECT_TRUE(ModalGate::shared().isOpen());
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(response.buttonIndex, 1);
    EXPECT_EQ(response.modalResponse(), 1001);
    EXPECT_TRUE(response.suppressionChecked);
    ASSERT_EQ(presenter.history().size(), 1u);
}

TEST(AlertPresenterTest, EscapeButtonRule) {
    Alert alert = dockAlert();
    // Without an explicit index the button titled Cancel is taken, here index 1 of OK and Cancel.
    EXPECT_EQ(alert.effectiveEscapeButton(), 1);
    alert.buttons = {"Quit", "Wait till Next Restart"};
    // Neither title is Cancel, so -1 says that Escape has no button.
    EXPECT_EQ(alert.effectiveEscapeButton(), -1);
    alert.escapeButtonIndex = 1;
    EXPECT_EQ(alert.effectiveEscapeButton(), 1);
    // With two buttons the valid indexes are 0 and 1; 5 counts as no escape button and is not
    // clamped to the last one.
    alert.escapeButtonIndex = 5;
    EXPECT_EQ(alert.effectiveEscapeButton(), -1);
}

TEST(AlertPresenterTest, PanelReturnIsTheFirstButtonAndEscapeCancels) {
    AlertPresenter presenter;
    bool gateOpen = true;
    // Capturing locals by reference works because runModal does not return before the panel has
    // been answered.
    whenPanelShows([&](QMessageBox& box) {
        gateOpen = ModalGate::shared().isOpen();
        EXPECT_EQ(box.text().toStdString(), dockAlert().messageText);
        ASSERT_EQ(box.buttons().size(), 2);
        EXPECT_EQ(box.defaultButton()->text(), QString("OK"));
        press(box, Qt::Key_Escape);
    });
    EXPECT_EQ(presenter.runModal(dockAlert()).buttonIndex, 1);
    EXPECT_FALSE(gateOpen);

    // The first poll timer ended with its panel, so the second run needs one of its own.
    whenPanelShows([](QMessageBox& box) { box.defaultButton()->click(); });
    EXPECT_EQ(presenter.runModal(dockAlert()).buttonIndex, 0);
}

TEST(AlertPresenterTest, PanelButtonsKeepTheirOrderAndTheSuppressionBox) {
    AlertPresenter presenter;
    Alert alert;
    alert.messageText = "Setting changed.";
    // None of the three titles is Cancel and no escape index is set, which leaves Escape without a
    // target.
    alert.buttons = {"Quit", "Wait till Next Restart", "Third"};
    alert.showsSuppressionButton = true;
    whenPanelShows([](QMessageBox& box) {
        ASSERT_NE(box.checkBox(), nullptr);
        box.checkBox()->setChecked(true);
        // Escape does nothing without a cancel button.
        press(box, Qt::Key_Escape);
        // The key press has already been handled by now, so a box that is still visible has
        // ignored it.
        ASSERT_TRUE(box.isVisible());
        // Looked up by title because a message box may list its buttons in another order than the
        // alert; the answer must still be index 1, the place in alert.buttons.
        for (QAbstractButton* button : box.buttons())
            if (button->text() == "Wait till Next Restart")
                button->click();
    });
    const AlertResponse response = presenter.runModal(alert);
    EXPECT_EQ(response.buttonIndex, 1);
    EXPECT_TRUE(response.suppressionChecked);
}

namespace {

// Texts from the string tables with "&" in them, and a feed's texts that look
// like markup.
Alert literalAlert() {
    Alert alert;
    alert.messageText = "Copy <b>Ostrel 5</b> to your Applications folder?";
    alert.informativeText = "Version 5.1 <i>fixes</i> the case a < b & c.\nSee https://ostrel.app/";
    alert.buttons = {"Copy to Applications Folder & Launch", "Cancel"};
    alert.showsSuppressionButton = true;
    alert.suppressionButtonTitle = "Do not ask & offer again";
    return alert;
}

// What a button or check box shows: "&&" shows as "&", a lone "&" marks a mnemonic.
QString shownTitle(const QString& text) {
    // "A && B" becomes "A & B", while a lone "&" stays as it is.
    QString shown = text;
    return shown.replace(QLatin1String("&&"), QLatin1String("&"));
}

// Returns void because the ASSERT macros leave the function with a plain return; a failed one ends
// this helper, not the test that called it.
void expectShownAsWritten(QMessageBox& box, const Alert& alert) {
    // The labels are private to QMessageBox and can be reached only by the object names that Qt
    // gives them.
    auto* message = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_NE(message, nullptr);
    ASSERT_NE(informative, nullptr);
    for (const auto& [label, text] :
         {std::pair{message, alert.messageText}, std::pair{informative, alert.informativeText}}) {
        // The text alone proves nothing about markup: a rich-text label returns the same string
        // with its tags. The format decides whether <b> is drawn as characters.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << text;
        EXPECT_EQ(label->text().toStdString(), text);
    }
    std::vector<std::string> shown;
    for (QAbstractButton* button : box.buttons()) {
        // An unescaped "A & B" would pass the title comparison too, since shownTitle leaves a lone
        // "&" alone. Only this check tells it from "A && B".
        EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty()) << button->text().toStdString();
        shown.push_back(shownTitle(button->text()).toStdString());
    }
    // Both lists are sorted because the order of the box's buttons depends on the platform's
    // layout; here only the titles matter.
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> expected = alert.buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    ASSERT_NE(box.checkBox(), nullptr);
    EXPECT_TRUE(QKeySequence::mnemonic(box.checkBox()->text()).isEmpty());
    EXPECT_EQ(shownTitle(box.checkBox()->text()).toStdString(), alert.suppressionButtonTitle);
}

} // namespace

TEST(AlertPresenterTest, EveryTextIsShownAsWrittenNeitherAsMarkupNorWithMnemonics) {
    AlertPresenter presenter;
    const Alert alert = literalAlert();
    whenPanelShows([&](QMessageBox& box) {
        expectShownAsWritten(box, alert);
        // Escape belongs to Cancel, the second button, hence the answer 1 below.
        box.escapeButton()->click();
    });
    EXPECT_EQ(presenter.runModal(alert).buttonIndex, 1);

    // The same panel where it does not block (an update announcement).
    std::optional<AlertResponse> answer;
    // Returns with the panel still up; the callback fills answer later, so answer has to stay
    // alive until the click.
    presenter.presentWithoutBlocking(alert, [&](AlertResponse response) { answer = response; });
    // A non-modal box is not the active modal widget, so whenPanelShows would never find it. The
    // visible top-level widgets are searched instead.
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
            box = candidate;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    expectShownAsWritten(*box, alert);
    EXPECT_FALSE(answer);
    // The click delivers the answer before it returns, so no event loop has to run before the
    // check.
    box->defaultButton()->click();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->buttonIndex, 0);
}
