#pragma once

#include <QWidget>

// The stretch browser's background: black at 60 % opacity in a rectangle
// with corners rounded at a radius of 10.
class StretchManagerBackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit StretchManagerBackgroundView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};
