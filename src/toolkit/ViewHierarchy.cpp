/*
 * Covers subview handling, opacity and identifiers on plain Qt widgets, keeping no state outside
 * the widgets themselves. Values Qt has no place for are stored as dynamic properties under the
 * names below and read back through fieldOf(), which tells an unset field from a set one. Showing
 * and hiding rest on Qt's own state flags, which addSubview() has to read before it changes the
 * parent.
 */
#include "toolkit/ViewHierarchy.h"

#include <QGraphicsOpacityEffect>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

constexpr const char* kAlphaProperty = "ostrelAlphaValue";
constexpr const char* kAccessibilityIdentifierProperty = "ostrelAccessibilityIdentifier";

} // namespace

void addSubview(QWidget* parent, QWidget* view) {
    // Must be read before setParent(), which hides the view and can change these flags.
    const bool hiddenOnPurpose = isExplicitlyHidden(view);
    if (view->parentWidget() == parent) {
        // Already a subview: move it to the end of the list, as a re-add does.
        view->raise();
        return;
    }
    view->setParent(parent);
    // Under a visible parent the view has to be shown by hand. Otherwise it is only marked as not
    // explicitly hidden, and Qt shows it together with its parent.
    if (!hiddenOnPurpose && parent && parent->isVisible())
        view->show();
    else if (!hiddenOnPurpose)
        view->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

QList<QWidget*> subviews(const QWidget* view) {
    QList<QWidget*> result;
    for (QObject* child : view->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // children() also holds layouts, effects and other objects that are not widgets, as well
        // as dialogs parented to the view.
        if (widget && !widget->isWindow())
            result.push_back(widget);
    }
    return result;
}

bool isExplicitlyHidden(const QWidget* view) {
    // A widget that was never shown carries the hidden flag too, so the explicit flag is needed to
    // tell the two apart.
    return view->testAttribute(Qt::WA_WState_ExplicitShowHide) && view->testAttribute(Qt::WA_WState_Hidden);
}

double alphaValue(const QWidget* view) {
    const QVariant value = fieldOf(view, kAlphaProperty);
    return value.isValid() ? value.toDouble() : 1.0;
}

void setAlphaValue(QWidget* view, double alpha) {
    // Out-of-range values are stored clamped: 1.5 is read back as 1.0.
    alpha = std::clamp(alpha, 0.0, 1.0);
    view->setProperty(kAlphaProperty, alpha);
    // At full opacity the effect is removed, so the view paints directly again. An effect of
    // another kind is left in place.
    if (alpha >= 1.0) {
        if (qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect()))
            view->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    // An existing opacity effect is reused. Setting a new one makes Qt delete an effect of any
    // other kind.
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

QVariant fieldOf(const QWidget* view, const char* name) {
    const QList<QByteArray> names = view->dynamicPropertyNames();
    // A declared Qt property such as "width" is not found here, though property() would return it.
    const bool set =
        std::any_of(names.begin(), names.end(), [&](const QByteArray& field) { return field == name; });
    return set ? view->property(name) : QVariant();
}

std::string identifier(const QWidget* view) {
    return view->objectName().toStdString();
}

void setIdentifier(QWidget* view, const std::string& identifier) {
    view->setObjectName(QString::fromStdString(identifier));
}

std::string accessibilityIdentifier(const QWidget* view) {
    return fieldOf(view, kAccessibilityIdentifierProperty).toString().toStdString();
}

void setAccessibilityIdentifier(QWidget* view, const std::string& identifier) {
    view->setProperty(kAccessibilityIdentifierProperty, QString::fromStdString(identifier));
}

std::string accessibilityLabel(const QWidget* view) {
    return view->accessibleName().toStdString();
}

void setAccessibilityLabel(QWidget* view, const std::string& label) {
    view->setAccessibleName(QString::fromStdString(label));
}
