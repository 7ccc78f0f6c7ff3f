#pragma once

#include <QDialog>

class QLabel;

// The about box: the application's icon, its name and version and what it
// does, in a window of its own that is not modal (the break timers go on
// behind it). It is sized to its content: the text reads in lines of a
// comfortable length, and the window is wide enough for its title.
class AboutPanel : public QDialog {
    Q_OBJECT
public:
    explicit AboutPanel(QWidget* parent = nullptr);

    QLabel* descriptionLabel() const { return m_description; }

    // Room beside a title for the title bar's buttons and the window icon.
    static constexpr int titleBarAllowance = 160;

private:
    QLabel* m_description = nullptr;
};
