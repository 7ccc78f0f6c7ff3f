#pragma once

#include "toolkit/BrickType.h"

#include "platform/core/Color.h"

#include <QComboBox>

#include <functional>
#include <memory>
#include <optional>
#include <string>

// An editable combo box whose list is held by its own data source: section
// headers and disabled entries that cannot be chosen, and special entries
// drawn in a colour of their own. Each entry has a display text and an
// internal title. Every change of the text by the user is reported.
class ComboBoxBrick : public QComboBox, public BrickType {
    Q_OBJECT
public:
    class DataSourceAndTableViewDelegate;

    explicit ComboBoxBrick(QWidget* parent = nullptr);

    // Combo boxes are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // The text colour of special entries.
    Color specialTextColor;
    // True while the list is open.
    bool isPopupOpen() const { return m_isPopupOpen; }
    void setIsPopupOpen(bool open) { m_isPopupOpen = open; }
    // Called with the whole text after every change by the user.
    std::function<void(const std::string&)> textChangedAction;

    DataSourceAndTableViewDelegate& dataSource() const { return *m_strongDataSourceLink; }

    // An entry at the end of the list; without an internal title it keeps the display text as one.
    void addItem(const std::optional<std::string>& internalTitle, const std::string& displayString,
                 bool enabled, bool special);
    // A header: seen, drawn as a disabled entry, never chosen.
    void addSectionHeader(const std::optional<std::string>& internalTitle, const std::string& displayString);
    // Empties the list.
    void removeAllItems();
    // Makes the box show its data source's list again.
    void reloadData();

    std::string stringValue() const;
    void setStringValue(const std::string& value);

    // The text changed: hands `textChangedAction`, when one is set, the box's text.
    void internalAction(QObject* sender);

    // The control size, then the system font of that size.
    ComboBoxBrick& small() override;
    ComboBoxBrick& mini() override;

    void showPopup() override;
    void hidePopup() override;

private:
    // A child of the box: it goes with the box.
    DataSourceAndTableViewDelegate* m_strongDataSourceLink;
    bool m_isPopupOpen = false;
};
