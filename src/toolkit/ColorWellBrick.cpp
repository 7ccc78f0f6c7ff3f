/*
 * Shows a colour on a button and edits it through a modeless colour dialog. A pick is converted,
 * stored by setColor() and then reported; setColor() alone reports nothing, so code can set the
 * colour without triggering the closure.
 */
#include "toolkit/ColorWellBrick.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"
#include "platform/qt/ColorConversion.h"

#include <QColorDialog>
#include <QPainter>

ColorWellBrick::ColorWellBrick(QWidget* parent)
    : QPushButton(parent) {
    setGeometry(0, 0, 0, 0);
    connect(this, &QPushButton::clicked, this, &ColorWellBrick::openPanel);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
}

void ColorWellBrick::initWithCoder() {
    fatal("");
}

void ColorWellBrick::setColor(const Color& color) {
    m_color = color;
    update();
}

void ColorWellBrick::colorChangedCallBack() {
    if (valueChangedFunc)
        valueChangedFunc(m_color);
}

ColorWellBrick& ColorWellBrick::small() {
    fatal("ColorWellBrick can not support small size");
}

ColorWellBrick& ColorWellBrick::mini() {
    fatal("ColorWellBrick can not support mini size");
}

void ColorWellBrick::openPanel() {
    // The panel deletes itself on closing, which clears this QPointer, so the next click makes a
    // new one.
    if (m_panel) {
        m_panel->raise();
        m_panel->activateWindow();
        return;
    }
    // A colour panel of its own, not modal: each colour the user picks in it reaches the well at
    // once, not only when the panel is closed.
    auto* panel = new QColorDialog(toQColor(m_color), this);
    panel->setOption(QColorDialog::ShowAlphaChannel);
    panel->setOption(QColorDialog::NoButtons);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    connect(panel, &QColorDialog::currentColorChanged, this, [this](const QColor& picked) {
        const Color color = toColor(picked);
        // Picks that convert to the colour already shown are not reported again.
        if (color == m_color)
            return;
        // Stored first, because the callback passes on m_color.
        setColor(color);
        colorChangedCallBack();
    });
    m_panel = panel;
    panel->show();
}

void ColorWellBrick::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // Painted over the button, leaving its edge visible: at the hinted size of 44 by 23 the swatch
    // is 32 by 13.
    painter.fillRect(rect().adjusted(6, 5, -6, -5), toQColor(m_color));
}
