#include "foundation/SectionHeaderMenuItem.h"

#include <QFont>
#include <QMenu>

namespace {

double fontSizeForControlSize(int controlSize) {
    switch (controlSize) {
    case 1:
        return 11;
    case 2:
        return 9;
    default:
        return 13;
    }
}

} // namespace

SectionHeaderMenuItem::SectionHeaderMenuItem(const std::string& title, int controlSize, QObject* parent)
    : QAction(QString::fromStdString(title), parent) {
    QFont menuFont = QMenu().font();
    // 1 point = 1 logical pixel.
    menuFont.setPixelSize(int(fontSizeForControlSize(controlSize)));
    setFont(menuFont);
    // A disabled item is drawn in the disabled text colour.
    setEnabled(false);
}
