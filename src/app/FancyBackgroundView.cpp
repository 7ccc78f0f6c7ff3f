/*
 * Looks up the image's path on construction, loads the pixmap on the first call of image(), and
 * stretches it over the view at each paint.
 */
#include "app/FancyBackgroundView.h"

#include "platform/core/Bundle.h"

#include <QPainter>

FancyBackgroundView::FancyBackgroundView(QWidget* parent)
    : QWidget(parent) {
    if (auto path = Bundle::main().imagePath("AssistantBackground"))
        m_path = QString::fromStdString(*path);
}

const QPixmap& FancyBackgroundView::image() const {
    if (!m_decoded && !m_path.isEmpty())
        m_image.load(m_path);
    // Set even when loading failed or no path was found, so the file is tried only once.
    m_decoded = true;
    return m_image;
}

void FancyBackgroundView::paintEvent(QPaintEvent* event) {
    if (!image().isNull()) {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(1.0);
        painter.drawPixmap(rect(), m_image, m_image.rect());
    }
    QWidget::paintEvent(event);
}
