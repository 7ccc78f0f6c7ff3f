#pragma once

#include <QColor>

// The colours of the generated artwork: light figures and text on the dark
// break content, one accent for the moving part, one for the arrows.
struct Palette {
    static QColor card() { return QColor(0x1d, 0x24, 0x2b); }
    static QColor cardBorder() { return QColor(0x3a, 0x46, 0x52); }
    static QColor panel() { return QColor(0x27, 0x31, 0x3a); }
    static QColor body() { return QColor(0xe6, 0xec, 0xf1); }
    static QColor bodyFar() { return QColor(0x98, 0xa6, 0xb2); }
    static QColor highlight() { return QColor(0x57, 0xc7, 0xff); }
    static QColor highlightFar() { return QColor(0x36, 0x8f, 0xbd); }
    static QColor arrow() { return QColor(0xff, 0xb1, 0x3b); }
    static QColor prop() { return QColor(0x5d, 0x6c, 0x7a); }
    static QColor propDark() { return QColor(0x41, 0x4d, 0x58); }
    static QColor title() { return QColor(0xff, 0xff, 0xff); }
    static QColor text() { return QColor(0xdc, 0xe3, 0xe8); }
    static QColor area() { return QColor(0x57, 0xc7, 0xff); }
    static QColor caution() { return QColor(0xff, 0xc8, 0x70); }
    static QColor ink() { return QColor(0x1d, 0x24, 0x2b); }
};
