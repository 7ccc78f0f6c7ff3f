/*
 * Builds the rows of a preferences form and ties each control to its stored value. Every add
 * method makes a control, puts it in the form and then creates a binding, either to a
 * user-defaults key or to a parameter of an engine state, in one of two lists the page owns. The
 * form makes the controls children of the page, which is how controlTitled finds them again by
 * their visible text.
 */
#include "app/PreferencesPage.h"

#include "app/DefaultsBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

// Passing the page to QFormLayout installs the form as its layout, so widgets added to rows are
// owned by the page and need no delete.
PreferencesPage::PreferencesPage(Defaults& defaults)
    : m_defaults(defaults)
    , m_form(new QFormLayout(this)) {
    m_form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
}

// The bindings are members: they go before QWidget's destructor takes the controls.
PreferencesPage::~PreferencesPage() = default;

// Check boxes are searched first, so one wins over a label with the same text. Labels without a
// buddy, such as section headings and time displays, are passed over.
QWidget* PreferencesPage::controlTitled(const QString& title) const {
    for (QCheckBox* box : findChildren<QCheckBox*>())
        if (box->text() == title)
            return box;
    for (QLabel* label : findChildren<QLabel*>())
        if (label->text() == title && label->buddy())
            return label->buddy();
    return nullptr;
}

void PreferencesPage::addSection(const char* title) {
    auto* heading = new QLabel(QString::fromUtf8(title));
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    // The 8-pixel gap separates a heading from the rows above it; the first heading has none and
    // sits at the top.
    if (m_form->rowCount() > 0)
        heading->setContentsMargins(0, 8, 0, 0);
    m_form->addRow(heading);
}

// The buddy is the control itself even when a wider field fills the row, so controlTitled and the
// label's keyboard shortcut reach the control and not its wrapper.
void PreferencesPage::addLabelledRow(const char* title, QWidget* control, QWidget* field) {
    auto* label = new QLabel(QString::fromUtf8(title));
    label->setBuddy(control);
    m_form->addRow(label, field ? field : control);
}

QCheckBox* PreferencesPage::addSwitch(const std::string& key, const char* title, QWidget* field) {
    auto* box = new QCheckBox(QString::fromUtf8(title));
    if (field)
        m_form->addRow(box, field);
    else
        m_form->addRow(box);
    m_defaultsBindings.push_back(std::make_unique<DefaultsBinding>(m_defaults, key, box));
    return box;
}

// The items go in before the binding is made, as an index cannot be selected in an empty combo
// box.
QComboBox* PreferencesPage::addChoice(const std::string& key, const char* title, const QStringList& items) {
    auto* choice = new QComboBox;
    choice->addItems(items);
    addLabelledRow(title, choice);
    m_defaultsBindings.push_back(std::make_unique<DefaultsBinding>(m_defaults, key, choice));
    return choice;
}

QSpinBox* PreferencesPage::addNumber(const std::string& key, const char* title, int minimum, int maximum,
                                     const char* suffix) {
    auto* box = new QSpinBox;
    // Set before the binding, because a spin box clamps its value to its range. With Qt's default
    // range of 0 to 99, a value of 300 would become 99.
    box->setRange(minimum, maximum);
    box->setSuffix(QString::fromUtf8(suffix));
    addLabelledRow(title, box);
    m_defaultsBindings.push_back(std::make_unique<DefaultsBinding>(m_defaults, key, box));
    return box;
}

QCheckBox* PreferencesPage::addParameterSwitch(BaseState& state, const std::string& key, const char* title) {
    auto* box = new QCheckBox(QString::fromUtf8(title));
    // Parameter controls carry their key as object name, so they can be looked up by it; the rows
    // for defaults keys set none.
    box->setObjectName(QString::fromStdString(key));
    m_form->addRow(box);
    m_parameterBindings.push_back(std::make_unique<StateParameterBinding>(state, key, box));
    return box;
}

QComboBox* PreferencesPage::addParameterChoice(BaseState& state, const std::string& key, const char* title,
                                               const QStringList& items) {
    auto* choice = new QComboBox;
    choice->setObjectName(QString::fromStdString(key));
    choice->addItems(items);
    addLabelledRow(title, choice);
    m_parameterBindings.push_back(std::make_unique<StateParameterBinding>(state, key, choice));
    return choice;
}

// The limit is in seconds, like the box, while Unit::Ticks tells the binding that the parameter
// itself is in ticks. The binding also receives the label that shows the time.
QSpinBox* PreferencesPage::addParameterTime(BaseState& state, const std::string& key, const char* title,
                                            int maximumSeconds, StateParameterBinding::Validator validator) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromStdString(key));
    box->setRange(0, maximumSeconds);
    box->setSuffix(QStringLiteral(" s"));
    auto* time = new QLabel;
    // A key "abc" names the box "abc" and this label "abcTime", which keeps the two apart in a
    // lookup.
    time->setObjectName(QString::fromStdString(key) + "Time");
    auto* field = new QWidget;
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box);
    row->addWidget(time, 1);
    addLabelledRow(title, box, field);
    m_parameterBindings.push_back(std::make_unique<StateParameterBinding>(
        state, key, box, StateParameterBinding::Unit::Ticks, std::move(validator), time));
    return box;
}

QSpinBox* PreferencesPage::addParameterCount(BaseState& state, const std::string& key, const char* title,
                                             int minimum, int maximum,
                                             StateParameterBinding::Validator validator) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromStdString(key));
    box->setRange(minimum, maximum);
    addLabelledRow(title, box);
    m_parameterBindings.push_back(std::make_unique<StateParameterBinding>(
        state, key, box, StateParameterBinding::Unit::Count, std::move(validator)));
    return box;
}
