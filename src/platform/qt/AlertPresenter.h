#pragma once

#include "platform/qt/Alert.h"
#include "platform/qt/AlertResponse.h"

#include <functional>
#include <vector>

// Runs alert panels modally. While one runs, the modal gate is closed, so
// default-mode timers do not fire. Tests replace the panel with a scripted
// answerer that sees the alert and gives the answer.
class AlertPresenter {
public:
    static AlertPresenter& shared();

    AlertResponse runModal(const Alert& alert);

    // When set, alerts are answered by this function instead of a panel.
    std::function<AlertResponse(const Alert&)> scriptedAnswerer;
    // Called before a panel shows, so the application can come to the front.
    std::function<void()> willPresent;
    // The alerts run so far, newest last (kept for diagnostics and tests).
    const std::vector<Alert>& history() const { return m_history; }

private:
    AlertResponse runPanel(const Alert& alert);

    std::vector<Alert> m_history;
};
