#pragma once

#include <QWidget>

class BaseState;
class QLabel;

// A menu item's own view with a text field and an image; it draws nothing of
// its own and takes nothing from a state.
class OST4MenuItemView : public QWidget {
    Q_OBJECT
public:
    explicit OST4MenuItemView(QWidget* parent = nullptr);

    void updateUsingState(BaseState&) {}

    // Outlets.
    QLabel* textField = nullptr;
    QLabel* image = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {}
};
