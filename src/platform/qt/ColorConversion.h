#pragma once

#include "platform/core/Color.h"

#include <QColor>

// The one conversion between the program's colours and Qt's, both sRGB with
// components 0..1. Qt keeps 16 bits a component, so a colour that goes to Qt
// and back may move by less than 1/65535.
inline QColor toQColor(const Color& color) {
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
}

inline Color toColor(const QColor& color) {
    return {color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}
