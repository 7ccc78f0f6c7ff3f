/*
 * Draws a two-state button by hand and passes user toggles to a closure. The checked state lives
 * in the Qt base class; painting and the callback both read it from there. The size methods store
 * a control size that sizeHint later turns into pixels.
 */
#include "toolkit/SwitchBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

#include <QPainter>

SwitchBrick::SwitchBrick(QWidget* parent)
    : QAbstractButton(parent) {
    setGeometry(0, 0, 0, 0);
    setCheckable(true);
    // Qt emits clicked after the checked state has flipped, and setChecked does not emit it, so
    // the closure sees the new state and is not called for changes made in code.
    connect(this, &QAbstractButton::clicked, this, [this] { buttonPressedCallBack(this); });
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
}

void SwitchBrick::initWithCoder() {
    fatal("");
}

void SwitchBrick::buttonPressedCallBack(QAbstractButton*) {
    if (checkBoxChangeFunc)
        checkBoxChangeFunc(isChecked());
}

SwitchBrick& SwitchBrick::small() {
    setControlSizeAndSystemFont(this, ControlSize::small);
    // The size hint depends on the control size, so layouts must be told to ask for it again.
    updateGeometry();
    return *this;
}

SwitchBrick& SwitchBrick::mini() {
    setControlSizeAndSystemFont(this, ControlSize::mini);
    updateGeometry();
    return *this;
}

SwitchBrick& SwitchBrick::regular() {
    setControlSizeAndSystemFont(this, ControlSize::regular);
    updateGeometry();
    return *this;
}

QSize SwitchBrick::sizeHint() const {
    switch (controlSize(this)) {
    case ControlSize::small:
        return QSize(32, 18);
    case ControlSize::mini:
        return QSize(26, 15);
    case ControlSize::regular:
        break;
    }
    return QSize(38, 22);
}

void SwitchBrick::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off each side so that the one-pixel outline stays inside the widget.
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = track.height() / 2;
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::Mid));
    painter.setBrush(isChecked() ? colours.color(QPalette::Highlight) : colours.color(QPalette::Button));
    painter.drawRoundedRect(track, radius, radius);
    // At 38 by 22 the track is 37 by 21 and the knob 17 wide; its left edge is at 2.5 when off and
    // 18.5 when on.
    const double knob = track.height() - 4;
    const double x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setBrush(colours.color(QPalette::Base));
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}
