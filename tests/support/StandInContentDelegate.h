#pragma once

#include "shortcuts/ShortcutsApplicationDelegate.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

// The application's side of the break screen for tests: a content view of a
// given size, filled with `fill` when one is given (so a screenshot can find
// it), and hot-key commands that do nothing. The break screen takes the view
// over; the delegate never deletes it. For tests that link the break screen
// (this header is not part of the support library).
class StandInContentDelegate : public ShortcutsApplicationDelegate {
public:
    explicit StandInContentDelegate(QSize size, QColor fill = QColor()) {
        content = new QWidget;
        if (fill.isValid()) {
            content->setAutoFillBackground(true);
            QPalette palette = content->palette();
            palette.setColor(QPalette::Window, fill);
            content->setPalette(palette);
        }
        content->setGeometry(QRect(QPoint(0, 0), size));
    }

    QWidget* mainContentView() const override { return content; }
    void bringToFront(Object*) override {}
    void attemptToStartBreak(Object*) override {}
    void attemptToSkipBreak(Object*) override {}
    void attemptToEndBreak(Object*) override {}
    void attemptToDelayFor1Minute(Object*) override {}
    void attemptToDelayFor5Minutes(Object*) override {}
    void attemptToDisableFor2Hours(Object*) override {}

    QWidget* content = nullptr;
};
