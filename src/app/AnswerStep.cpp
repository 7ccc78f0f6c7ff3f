/*
 * Builds a question page control by control and keeps it in step with the settings in both
 * directions. A click writes its answer to the defaults at once; activate() reads the stored
 * answers back into the controls. The lists of keys and controls filled while adding questions
 * drive that reading and the lookups by key. The defaults are held by reference and must outlive
 * the step.
 */
#include "app/AnswerStep.h"

#include "platform/core/Defaults.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

AnswerStep::AnswerStep(Defaults& defaults)
    : m_defaults(defaults) {
    m_page = new QWidget;
    m_page->setAttribute(Qt::WA_TranslucentBackground);
    m_layout = new QVBoxLayout(m_page);
    m_layout->setContentsMargins(24, 20, 24, 12);
    m_layout->setSpacing(8);
    // This stretch stays the last item and pushes the questions to the top. Everything added later
    // is inserted at count() - 1, just before it, so the order of the calls is the order on the
    // page.
    m_layout->addStretch(1);
    setView(m_page);
}

// The pointer is a QPointer: if a parent widget has already deleted the page, it is null and the
// delete does nothing.
AnswerStep::~AnswerStep() {
    // The page goes with its step (a window that showed it last lets it go).
    delete m_page.data();
}

void AnswerStep::setHeading(const std::string& heading, const std::string& introduction) {
    auto* title = new QLabel(QString::fromStdString(heading));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    m_layout->insertWidget(m_layout->count() - 1, title);
    if (!introduction.empty()) {
        auto* text = new QLabel(QString::fromStdString(introduction));
        text->setWordWrap(true);
        m_layout->insertWidget(m_layout->count() - 1, text);
    }
}

void AnswerStep::addChoice(const std::string& key, const std::string& question,
                           const std::vector<Choice>& choices) {
    auto* label = new QLabel(QString::fromStdString(question));
    label->setWordWrap(true);
    m_layout->insertSpacing(m_layout->count() - 1, 6);
    m_layout->insertWidget(m_layout->count() - 1, label);
    auto* group = new QButtonGroup(contentView());
    group->setExclusive(true);
    for (const auto& [value, title] : choices) {
        auto* button = new QRadioButton(QString::fromStdString(title));
        // The answer's number doubles as the button's id, so it must be unique within the question
        // and not -1, which makes Qt assign an id of its own.
        group->addButton(button, value);
        m_layout->insertWidget(m_layout->count() - 1, button);
    }
    // idClicked comes only from a click, not from setChecked(), so showing stored answers in
    // activate() does not write them back.
    QObject::connect(group, &QButtonGroup::idClicked,
                     [this, key](int value) { m_defaults.setInteger(key, value); });
    m_choices.emplace_back(key, group);
}

void AnswerStep::addCheckBox(const std::string& key, const std::string& title) {
    auto* box = new QCheckBox(QString::fromStdString(title));
    m_layout->insertSpacing(m_layout->count() - 1, 6);
    m_layout->insertWidget(m_layout->count() - 1, box);
    QObject::connect(box, &QCheckBox::clicked,
                     [this, key](bool checked) { m_defaults.setBool(key, checked); });
    m_checkBoxes.emplace_back(key, box);
}

void AnswerStep::activate() {
    for (const auto& [key, group] : m_choices) {
        const int value = int(m_defaults.integer(key));
        // button() gives null for a number without a button, such as a stored 0 in a question
        // numbered 1 to 4.
        if (QAbstractButton* button = group->button(value)) {
            button->setChecked(true);
        } else if (QAbstractButton* checked = group->checkedButton()) {
            // A stored answer the page does not offer: show none chosen.
            group->setExclusive(false);
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted around this call.
            checked->setChecked(false);
            group->setExclusive(true);
        }
    }
    for (const auto& [key, box] : m_checkBoxes)
        box->setChecked(m_defaults.boolean(key));
}

// Returns null for an unknown key, and the first group added if a key was used twice.
QButtonGroup* AnswerStep::choiceGroup(const std::string& key) const {
    for (const auto& [each, group] : m_choices)
        if (each == key)
            return group;
    return nullptr;
}

QCheckBox* AnswerStep::checkBox(const std::string& key) const {
    for (const auto& [each, box] : m_checkBoxes)
        if (each == key)
            return box;
    return nullptr;
}
