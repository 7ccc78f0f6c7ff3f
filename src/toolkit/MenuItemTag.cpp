/*
 * Keeps the tag as a dynamic property of the action; an unset property reads as an invalid
 * variant, which converts to 0.
 */
#include "toolkit/MenuItemTag.h"

#include <QAction>
#include <QVariant>

namespace {

constexpr const char* kTagProperty = "ostrelMenuItemTag";

} // namespace

int menuItemTag(const QAction* item) {
    return item->property(kTagProperty).toInt();
}

void setMenuItemTag(QAction* item, int tag) {
    item->setProperty(kTagProperty, tag);
}
