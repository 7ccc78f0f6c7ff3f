#pragma once

#include <QAction>

#include <string>

// A disabled menu item that heads a section, in the menu font of a control
// size (0 regular, 1 small, 2 mini: 13, 11 and 9 points) and the disabled
// text colour.
class SectionHeaderMenuItem : public QAction {
    Q_OBJECT
public:
    SectionHeaderMenuItem(const std::string& title, int controlSize, QObject* parent = nullptr);

    bool isSectionHeader() const { return true; }
};
