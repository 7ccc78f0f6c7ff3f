#pragma once

#include "toolkit/ComboBoxBrick.h"

#include <QAbstractListModel>
#include <QPointer>

#include <string>
#include <vector>

// The combo box's list and the delegate of the list's table: it answers the
// entries' texts, refuses the choice of disabled entries and styles each
// entry as it is drawn, by the box's control size.
class ComboBoxBrick::DataSourceAndTableViewDelegate : public QAbstractListModel {
    Q_OBJECT
public:
    struct Item {
        // The text shown and chosen.
        std::string displayString;
        std::string internalTitle;
        bool enabled = true;
        bool special = false;
    };

    explicit DataSourceAndTableViewDelegate(ComboBoxBrick* brick);

    ComboBoxBrick* brick() const { return m_brick; }
    void setBrick(ComboBoxBrick* brick) { m_brick = brick; }
    const std::vector<Item>& internalList() const { return m_internalList; }

    void removeAllItems();
    // Appends an entry (the display text as internal title when none is
    // given) and has the box show the list again.
    void addItem(const std::optional<std::string>& internalTitle, const std::string& displayString,
                 bool enabled, bool special);

    // The number of entries and an entry's display text; an index outside the
    // list stops the program.
    int numberOfItems() const { return int(m_internalList.size()); }
    std::string objectValueForItemAt(int index) const;
    // Whether the entry at the row may be chosen.
    bool shouldSelectRow(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const Item& itemAt(int index) const;

    QPointer<ComboBoxBrick> m_brick;
    std::vector<Item> m_internalList;
};
