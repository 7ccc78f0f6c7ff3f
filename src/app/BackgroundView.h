#pragma once

#include <QWidget>

// The content view of the fading windows: paints the "backdrop" image in its
// lower-left corner at 60 % opacity. Clicks on it do not activate the window.
class BackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundView(QWidget* parent = nullptr);

    int tag() const { return 1; }
    bool acceptsFirstMouse() const { return false; }

protected:
    void paintEvent(QPaintEvent*) override;
    // The backdrop; subclasses draw over it.
    void drawBackdrop(class QPainter& painter);
};
