#pragma once

#include <QPixmap>
#include <QWidget>

// The setup assistant's background: the bundle image "AssistantBackground"
// scaled to the whole view. Without the image the background stays undrawn.
class FancyBackgroundView : public QWidget {
public:
    explicit FancyBackgroundView(QWidget* parent = nullptr);

    bool hasImage() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image;
};
