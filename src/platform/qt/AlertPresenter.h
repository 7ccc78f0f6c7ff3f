#pragma once

#include "platform/qt/Alert.h"
#include "platform/qt/AlertResponse.h"

#include <functional>
#include <vector>

class QMessageBox;
class QPushButton;

// Runs alert panels modally. While one runs, the modal gate is closed, so
// default-mode timers do not fire. Tests replace the panel with a scripted
// answerer that sees the alert and gives the answer. Every text of an alert is
// shown as it is: never read as rich text, and "&" is no mnemonic.
class AlertPresenter {
public:
    static AlertPresenter& shared();

    AlertResponse runModal(const Alert& alert);
    // Shows the alert in a panel that does not stop the run loop (nor the
    // default-mode timers) and calls back with the answer when it is given.
    // Always a panel: callers that test without one replace this call.
    void presentWithoutBlocking(const Alert& alert, std::function<void(AlertResponse)> answered);

    // When set, alerts are answered by this function instead of a panel.
    std::function<AlertResponse(const Alert&)> scriptedAnswerer;
    // Called before a panel shows, so the application can come to the front.
    std::function<void()> willPresent;
    // The alerts run so far, newest last (kept for diagnostics and tests).
    const std::vector<Alert>& history() const { return m_history; }

    // A panel for the alert: its texts, icon, buttons (in the alert's order,
    // returned in that order), default and Escape buttons and suppression box.
    static QMessageBox* makePanel(const Alert& alert, std::vector<QPushButton*>& buttons);

private:
    AlertResponse runPanel(const Alert& alert);

    std::vector<Alert> m_history;
};
