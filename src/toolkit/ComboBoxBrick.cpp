#include "toolkit/ComboBoxBrick.h"

#include "toolkit/ComboBoxBrickDataSourceAndTableViewDelegate.h"
#include "toolkit/ControlSize.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"
#include "platform/qt/ColorConversion.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

ComboBoxBrick::ComboBoxBrick(QWidget* parent)
    : QComboBox(parent)
    , m_strongDataSourceLink(new DataSourceAndTableViewDelegate(this)) {
    specialTextColor = toColor(QApplication::palette().color(QPalette::Highlight));
    setGeometry(0, 0, 0, 0);
    setEditable(true);
    // Choosing an entry puts its text in the box; typing never adds entries.
    setInsertPolicy(QComboBox::NoInsert);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    setModel(m_strongDataSourceLink);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { internalAction(this); });
    // An entry chosen from the list changes the text as well.
    connect(this, &QComboBox::activated, this, [this] { internalAction(this); });
    reloadData();
}

void ComboBoxBrick::initWithCoder() {
    fatal("");
}

void ComboBoxBrick::addItem(const std::optional<std::string>& internalTitle, const std::string& displayString,
                            bool enabled, bool special) {
    m_strongDataSourceLink->addItem(internalTitle, displayString, enabled, special);
}

void ComboBoxBrick::addSectionHeader(const std::optional<std::string>& internalTitle,
                                     const std::string& displayString) {
    addItem(internalTitle, displayString, false, true);
}

void ComboBoxBrick::removeAllItems() {
    const QString text = currentText();
    m_strongDataSourceLink->removeAllItems();
    reloadData();
    // Emptying the list leaves the typed text alone.
    setEditText(text);
}

void ComboBoxBrick::reloadData() {
    // The list is the model itself: the view follows it; only the chosen
    // entry must not point past the list's end.
    if (currentIndex() >= m_strongDataSourceLink->numberOfItems())
        setCurrentIndex(-1);
}

std::string ComboBoxBrick::stringValue() const {
    return currentText().toStdString();
}

void ComboBoxBrick::setStringValue(const std::string& value) {
    setEditText(QString::fromStdString(value));
}

void ComboBoxBrick::internalAction(QObject*) {
    if (textChangedAction)
        textChangedAction(stringValue());
}

ComboBoxBrick& ComboBoxBrick::small() {
    setControlSizeAndSystemFont(this, ControlSize::small);
    return *this;
}

ComboBoxBrick& ComboBoxBrick::mini() {
    setControlSizeAndSystemFont(this, ControlSize::mini);
    return *this;
}

void ComboBoxBrick::showPopup() {
    m_isPopupOpen = true;
    QComboBox::showPopup();
}

void ComboBoxBrick::hidePopup() {
    QComboBox::hidePopup();
    m_isPopupOpen = false;
}
