#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// The setup assistant's background: the bundle image "AssistantBackground"
// scaled to the whole view. Without the image the background stays undrawn.
//
// The image is found when the view is made and decoded when it is first
// needed: the assistant is built at every start, and shows only at the first
// launch and on request, so a settled user's program never holds the image
// (at 1000 by 680 pixels, 2.7 MB of memory all day).
class FancyBackgroundView : public QWidget {
public:
    explicit FancyBackgroundView(QWidget* parent = nullptr);

    bool hasImage() const { return !image().isNull(); }
    // Whether the image has been decoded yet.
    bool isImageDecoded() const { return m_decoded; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& image() const;

    QString m_path;
    mutable QPixmap m_image;
    mutable bool m_decoded = false;
};
