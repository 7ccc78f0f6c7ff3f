#include "app/OST5StatusItemView.h"

#include "app/MainController.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/StatusItem.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <vector>

namespace {

constexpr double kBaseLength = 24;
constexpr double kLabelOffset = 20;
const QSizeF kTextContainer{550, 380};

// The UTF-16 offset of each Unicode character of the text, and the length.
std::vector<qsizetype> characterOffsets(const QString& text) {
    std::vector<qsizetype> offsets;
    for (qsizetype i = 0; i < text.size(); ++i) {
        offsets.push_back(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            ++i;
    }
    offsets.push_back(text.size());
    return offsets;
}
} // namespace

OST5StatusItemView::OST5StatusItemView(QWidget* parent)
    : QWidget(parent) {
    setLabel("00:00");
    m_showLabel = false;
}

QFont OST5StatusItemView::labelFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(14);
    return font;
}

void OST5StatusItemView::setAttributedString(const AttributedString& string) {
    m_attributedString = string;
    layOutTheLabel();
    update();
}

void OST5StatusItemView::setLabel(const std::string& label) {
    setAttributedString(AttributedString(label));
}

void OST5StatusItemView::setShowLabel(bool show) {
    m_showLabel = show;
    update();
}

void OST5StatusItemView::setImage(const Image& image) {
    m_image = image;
    update();
}

void OST5StatusItemView::layOutTheLabel() {
    // The width the label takes, laid out in a 550 × 380 container without
    // margins; the status item makes room for it. (Done when the label
    // changes: a widget may not change its size while it paints.)
    const QString text = QString::fromStdString(m_attributedString.string());
    const double used = text.isEmpty()
                            ? 0
                            : QFontMetricsF(labelFont())
                                  .boundingRect(QRectF(QPointF(), kTextContainer), Qt::TextWordWrap, text)
                                  .width();
    m_statusItemLength = text.isEmpty() ? kBaseLength : kBaseLength + used;
    setMinimumWidth(int(std::ceil(m_statusItemLength)));
    resize(int(std::ceil(m_statusItemLength)), height());
}

void OST5StatusItemView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The bounds moved up 1 point and 2 points lower; the image and the label
    // stand on a line 2 points above that rectangle's bottom edge.
    const QRectF r(0, 1, width(), height() - 2);
    const double baseline = r.bottom() - 2;
    const QPixmap pixmap = ImageRenderer::shared().pixmap(m_image);
    if (!pixmap.isNull()) {
        const QSizeF size = pixmap.deviceIndependentSize();
        painter.drawPixmap(QPointF(r.left(), baseline - size.height()), pixmap);
    }
    if (!m_showLabel)
        return;
    const QString text = QString::fromStdString(m_attributedString.string());
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    // Each run in its colour, the rest in the text colour.
    const std::vector<qsizetype> offsets = characterOffsets(text);
    const size_t characters = offsets.size() - 1;
    std::vector<QColor> colours(characters, palette().color(QPalette::WindowText));
    for (const auto& run : m_attributedString.runs())
        if (run.color)
            for (size_t i = run.start; i < run.start + run.length && i < characters; ++i)
                colours[i] = toQColor(*run.color);
    double x = r.left() + kLabelOffset;
    const double y = baseline - metrics.descent();
    for (size_t i = 0; i < characters;) {
        size_t end = i + 1;
        while (end < characters && colours[end] == colours[i])
            ++end;
        const QString piece = text.mid(offsets[i], offsets[end] - offsets[i]);
        painter.setPen(colours[i]);
        painter.drawText(QPointF(x, y), piece);
        x += metrics.horizontalAdvance(piece);
        i = end;
    }
}

void OST5StatusItemView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (mainController)
            mainController->bringToFront(this);
        popUpTheMenu();
    } else if (event->button() == Qt::RightButton) {
        popUpTheMenu();
    }
    event->accept();
}

void OST5StatusItemView::popUpTheMenu() {
    // The menu opens from the main controller's status item.
    auto* controller = dynamic_cast<MainController*>(mainController);
    StatusItem* item = controller ? controller->statusItem() : nullptr;
    if (item && popUpMenu)
        item->popUpStatusItemMenu(popUpMenu);
}
