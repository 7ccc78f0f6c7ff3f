#pragma once

#include <QWidget>

// The preferences' shortcuts page: the container that holds the shortcuts
// view (made by the shortcuts' own view controller). The view sizes itself
// by its constraints but leaves its place open, so it goes into a holder of
// its size kept at the container's top left.
class ShortcutsPreferencesPage : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutsPreferencesPage(QWidget* shortcutsView);
};
