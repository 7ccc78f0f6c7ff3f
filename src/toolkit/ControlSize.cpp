/*
 * Keeps a control's size as a dynamic property on the widget and turns sizes into fonts. A size is
 * stored as an integer, read back as the enum, mapped to 13, 11 or 9 and applied as the font's
 * pixel size.
 */
#include "toolkit/ControlSize.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVariant>

namespace {

// Reader and writer must share this name, as Qt finds a dynamic property by it.
constexpr const char* kControlSizeProperty = "ostrelControlSize";

} // namespace

ControlSize controlSize(const QWidget* widget) {
    const QVariant value = widget->property(kControlSizeProperty);
    if (!value.isValid())
        return ControlSize::regular;
    return static_cast<ControlSize>(value.toInt());
}

void setControlSize(QWidget* widget, ControlSize size) {
    widget->setProperty(kControlSizeProperty, static_cast<int>(size));
}

double systemFontSizeForControlSize(ControlSize size) {
    switch (size) {
    case ControlSize::regular:
        return 13;
    case ControlSize::small:
        return 11;
    case ControlSize::mini:
        return 9;
    }
    // Reached only by a value outside the three cases, which the cast from a stored integer can
    // produce.
    return 13;
}

QFont systemFontOfSize(double size) {
    QFont font = QApplication::font();
    // Adding 0.5 before the cast rounds to the nearest pixel: 11 stays 11 and 12.5 gives 13.
    font.setPixelSize(static_cast<int>(size + 0.5));
    return font;
}

QFont menuFontOfSize(double size) {
    QFont font = QApplication::font("QMenu");
    font.setPixelSize(static_cast<int>(size + 0.5));
    return font;
}

bool isControl(const QWidget* widget) {
    // `qobject_cast` also matches subclasses, and a null widget gives false.
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QLabel*>(widget) ||
           qobject_cast<const QTabBar*>(widget);
}

void setControlSizeAndSystemFont(QWidget* widget, ControlSize size) {
    setControlSize(widget, size);
    widget->setFont(systemFontOfSize(systemFontSizeForControlSize(size)));
}
