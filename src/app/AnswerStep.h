#pragma once

#include "app/BaseStep.h"

#include <QPointer>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

class Defaults;
class QButtonGroup;
class QCheckBox;
class QVBoxLayout;

// A step whose page asks questions and writes each answer straight into its
// setting: a choice of numbered answers (an integer setting) or a check box
// (a Boolean setting). Entering the step shows the stored answers again.
class AnswerStep : public BaseStep {
public:
    explicit AnswerStep(Defaults& defaults);
    ~AnswerStep() override;

    using Choice = std::pair<int, std::string>;

    // The page: a heading and an introduction, then the questions in the order added.
    void setHeading(const std::string& heading, const std::string& introduction);
    void addChoice(const std::string& key, const std::string& question, const std::vector<Choice>& choices);
    void addCheckBox(const std::string& key, const std::string& title);

    void activate() override;

    // The control of a question, for tests: the button group of a choice.
    QButtonGroup* choiceGroup(const std::string& key) const;
    QCheckBox* checkBox(const std::string& key) const;

protected:
    Defaults& defaults() const { return m_defaults; }

private:
    Defaults& m_defaults;
    QPointer<QWidget> m_page;
    QVBoxLayout* m_layout = nullptr;
    std::vector<std::pair<std::string, QButtonGroup*>> m_choices;
    std::vector<std::pair<std::string, QCheckBox*>> m_checkBoxes;
};
