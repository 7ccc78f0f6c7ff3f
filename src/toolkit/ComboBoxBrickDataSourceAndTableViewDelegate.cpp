/*
 * Serves the box's entries to Qt as a flat list model, with the box as its parent and as the
 * source of colour and size. Entries are appended or cleared between Qt's begin and end calls, and
 * Qt then asks for row count, flags and data as it needs them. Lookups of a single entry pass
 * through one bounds check.
 */
#include "toolkit/ComboBoxBrickDataSourceAndTableViewDelegate.h"

#include "toolkit/ControlSize.h"

#include "platform/core/Log.h"
#include "platform/qt/ColorConversion.h"

#include <QApplication>
#include <QPalette>

namespace {

ControlSize oneSizeSmaller(ControlSize size) {
    // Regular becomes small; small and mini both end at mini, the smallest size.
    return size == ControlSize::regular ? ControlSize::small : ControlSize::mini;
}
} // namespace

ComboBoxBrick::DataSourceAndTableViewDelegate::DataSourceAndTableViewDelegate(ComboBoxBrick* brick)
    : QAbstractListModel(brick)
    , m_brick(brick) {}

void ComboBoxBrick::DataSourceAndTableViewDelegate::removeAllItems() {
    // Views must learn of the reset before the entries go, or they would hold indexes to rows that
    // no longer exist.
    beginResetModel();
    m_internalList.clear();
    endResetModel();
}

void ComboBoxBrick::DataSourceAndTableViewDelegate::addItem(const std::optional<std::string>& internalTitle,
                                                            const std::string& displayString, bool enabled,
                                                            bool special) {
    const int row = numberOfItems();
    // The new row's number is the old count: with 3 entries the announced range is 3 to 3. It has
    // to be announced before the vector grows.
    beginInsertRows(QModelIndex(), row, row);
    m_internalList.push_back(Item{displayString, internalTitle.value_or(displayString), enabled, special});
    endInsertRows();
    if (m_brick)
        m_brick->reloadData();
}

const ComboBoxBrick::DataSourceAndTableViewDelegate::Item&
ComboBoxBrick::DataSourceAndTableViewDelegate::itemAt(int index) const {
    if (index < 0 || index >= numberOfItems())
        fatal("Combo box entry index out of range");
    return m_internalList[size_t(index)];
}

std::string ComboBoxBrick::DataSourceAndTableViewDelegate::objectValueForItemAt(int index) const {
    return itemAt(index).displayString;
}

bool ComboBoxBrick::DataSourceAndTableViewDelegate::shouldSelectRow(int row) const {
    return itemAt(row).enabled;
}

int ComboBoxBrick::DataSourceAndTableViewDelegate::rowCount(const QModelIndex& parent) const {
    // A valid parent is an entry, and entries of a flat list have no children.
    return parent.isValid() ? 0 : numberOfItems();
}

Qt::ItemFlags ComboBoxBrick::DataSourceAndTableViewDelegate::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return shouldSelectRow(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant ComboBoxBrick::DataSourceAndTableViewDelegate::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Item& item = itemAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(item.displayString);
    case Qt::ForegroundRole: {
        const QPalette colours = QApplication::palette();
        // Disabled is tested before special, so a section header, which is both, gets the disabled
        // colour.
        if (!item.enabled)
            return colours.color(QPalette::Disabled, QPalette::ButtonText);
        if (item.special)
            return m_brick ? toQColor(m_brick->specialTextColor) : colours.color(QPalette::Highlight);
        return colours.color(QPalette::Active, QPalette::ButtonText);
    }
    case Qt::FontRole: {
        // Headers and other disabled entries are one control size smaller than the box.
        ControlSize size = m_brick ? controlSize(m_brick) : ControlSize::regular;
        // In a regular box enabled entries are drawn at 13 and disabled ones at 11; in a mini box
        // both are 9.
        if (!item.enabled)
            size = m_brick ? oneSizeSmaller(size) : ControlSize::small;
        return menuFontOfSize(systemFontSizeForControlSize(size));
    }
    default:
        return {};
    }
}
