#pragma once

#include <QFont>

class QWidget;

// The three control sizes of the toolkit's controls, with the original
// platform's raw values. Qt has no such notion: the size is a field of our
// own on the widget, and the bricks realise it through their fonts.
enum class ControlSize {
    regular = 0,
    small = 1,
    mini = 2,
};

// The control size stored on a widget (regular when none was set).
ControlSize controlSize(const QWidget* widget);
void setControlSize(QWidget* widget, ControlSize size);

// The system font size for a control size, in points: 13, 11 and 9.
double systemFontSizeForControlSize(ControlSize size);
// The system font of the given point size (1 point = 1 logical pixel).
QFont systemFontOfSize(double size);
// The menu font of the given point size.
QFont menuFontOfSize(double size);

// Whether the widget is a control in the toolkit's sense: buttons, text
// fields and labels, pop-ups, sliders, date pickers and the like.
bool isControl(const QWidget* widget);

// Sets the control size, then the system font of that size.
void setControlSizeAndSystemFont(QWidget* widget, ControlSize size);
