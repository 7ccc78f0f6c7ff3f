/*
 * Lays out the given view once, then freezes it at the resulting size in a fixed holder with
 * stretch below.
 */
#include "app/ShortcutsPreferencesPage.h"

#include "platform/layout/LayoutView.h"

#include <QVBoxLayout>

ShortcutsPreferencesPage::ShortcutsPreferencesPage(QWidget* shortcutsView) {
    auto* layout = new QVBoxLayout(this);
    LayoutView* layoutView = LayoutView::of(shortcutsView);
    // Layout has to run before the frame is read, since the size comes from the constraints.
    layoutView->layoutSubtreeIfNeeded();
    const QSize size = layoutView->frame().size().toSize();
    auto* holder = new QWidget;
    shortcutsView->setParent(holder);
    layoutView->setTranslatesAutoresizingMaskIntoConstraints(true);
    shortcutsView->setGeometry(QRect(QPoint(0, 0), size));
    holder->setFixedSize(size);
    layout->addWidget(holder);
    layout->addStretch(1);
}
