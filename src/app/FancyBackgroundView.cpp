#include "app/FancyBackgroundView.h"

#include "platform/core/Bundle.h"

#include <QPainter>

FancyBackgroundView::FancyBackgroundView(QWidget* parent)
    : QWidget(parent) {
    if (auto path = Bundle::main().imagePath("AssistantBackground"))
        m_image.load(QString::fromStdString(*path));
}

void FancyBackgroundView::paintEvent(QPaintEvent* event) {
    if (!m_image.isNull()) {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(1.0);
        painter.drawPixmap(rect(), m_image, m_image.rect());
    }
    QWidget::paintEvent(event);
}
