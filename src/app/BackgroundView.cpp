/*
 * Paints a translucent widget's backdrop image, fetched at each paint.
 */
#include "app/BackgroundView.h"

#include "platform/core/Image.h"
#include "platform/qt/ImageRenderer.h"

#include <QPainter>

BackgroundView::BackgroundView(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void BackgroundView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawBackdrop(painter);
}

void BackgroundView::drawBackdrop(QPainter& painter) {
    QPixmap backdrop = ImageRenderer::shared().pixmap(Image::named("backdrop"));
    // Without the image nothing is painted.
    if (backdrop.isNull())
        return;
    painter.save();
    painter.setOpacity(0.6f);
    // The image's lower-left corner sits on the view's lower-left corner.
    const QSizeF size = backdrop.deviceIndependentSize();
    // Qt's y axis runs down: an image 100 high in a view 300 high starts at y 200; a taller one
    // loses its top.
    painter.drawPixmap(QPointF(0, height() - size.height()), backdrop);
    painter.restore();
}
