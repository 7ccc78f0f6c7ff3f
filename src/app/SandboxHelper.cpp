#include "app/SandboxHelper.h"

#include <QFontDatabase>

QFont SandboxHelper::monospacedDigitSystemFontOfSize(double size) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(int(size + 0.5));
    font.setWeight(QFont::Normal);
    // Qt 6.4 has no OpenType feature switch; the desktop fonts we ship with
    // (DejaVu Sans and the like) have tabular digits by default.
    return font;
}
