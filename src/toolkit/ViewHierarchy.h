#pragma once

#include <QList>
#include <QVariant>

#include <string>

class QWidget;

// The view-tree operations and view properties of the original platform that
// Qt spells differently or lacks, for the toolkit's views.

// Makes `view` the last subview of `parent` and shows it unless it was hidden
// on purpose (Qt hides a re-parented widget).
void addSubview(QWidget* parent, QWidget* view);
// The direct child widgets, in stacking order (windows excluded).
QList<QWidget*> subviews(const QWidget* view);

// Hidden on purpose (setHidden/hide), as opposed to not shown yet.
bool isExplicitlyHidden(const QWidget* view);

// The view's opacity, 1 unless set; 0 makes the view invisible.
double alphaValue(const QWidget* view);
void setAlphaValue(QWidget* view, double alpha);

// The user-interface identifier (the object name); empty for none.
std::string identifier(const QWidget* view);
void setIdentifier(QWidget* view, const std::string& identifier);

// A field of our own kept on the view (set with setProperty), or an invalid value when it is not set.
// Quicker than QObject::property, which searches the class's declared properties first.
QVariant fieldOf(const QWidget* view, const char* name);

// The accessibility identifier, a field of our own (Qt has none); empty for none.
std::string accessibilityIdentifier(const QWidget* view);
void setAccessibilityIdentifier(QWidget* view, const std::string& identifier);
// The accessibility label (Qt's accessible name).
std::string accessibilityLabel(const QWidget* view);
void setAccessibilityLabel(QWidget* view, const std::string& label);
