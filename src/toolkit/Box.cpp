/*
 * Draws the separator type as a sunken horizontal line and leaves every other type without a
 * frame.
 */
#include "toolkit/Box.h"

Box::Box(QWidget* parent)
    : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
}

void Box::setBoxType(int type) {
    m_boxType = type;
    if (type == separatorBoxType) {
        setFrameShape(QFrame::HLine);
        setFrameShadow(QFrame::Sunken);
    } else {
        setFrameShape(QFrame::NoFrame);
    }
}
