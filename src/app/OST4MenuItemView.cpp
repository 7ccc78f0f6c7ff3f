/*
 * Constructs a plain widget, owned by its parent when one is given.
 */
#include "app/OST4MenuItemView.h"

OST4MenuItemView::OST4MenuItemView(QWidget* parent)
    : QWidget(parent) {}
