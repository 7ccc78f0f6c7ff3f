#include "platform/qt/AlertPresenter.h"

#include "platform/qt/ModalGate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

AlertPresenter& AlertPresenter::shared() {
    static AlertPresenter presenter;
    return presenter;
}

AlertResponse AlertPresenter::runModal(const Alert& alert) {
    m_history.push_back(alert);
    ModalGate::Scope modal;
    if (scriptedAnswerer)
        return scriptedAnswerer(alert);
    if (willPresent)
        willPresent();
    return runPanel(alert);
}

AlertResponse AlertPresenter::runPanel(const Alert& alert) {
    QMessageBox box;
    box.setWindowTitle(QString());
    box.setText(QString::fromStdString(alert.messageText));
    if (!alert.informativeText.empty())
        box.setInformativeText(QString::fromStdString(alert.informativeText));
    switch (alert.style) {
    case Alert::Style::Informational:
        box.setIcon(QMessageBox::Information);
        break;
    case Alert::Style::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Alert::Style::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    }

    std::vector<std::string> titles = alert.buttons;
    if (titles.empty())
        titles.push_back("OK");
    // Buttons are shown right to left in the order given, as on an alert panel;
    // all carry the same role so the box keeps our order.
    std::vector<QPushButton*> buttons;
    for (auto it = titles.rbegin(); it != titles.rend(); ++it)
        buttons.insert(buttons.begin(), box.addButton(QString::fromStdString(*it), QMessageBox::ActionRole));
    box.setDefaultButton(buttons.front());
    const int escape = alert.buttons.empty() ? 0 : alert.effectiveEscapeButton();
    if (escape >= 0)
        box.setEscapeButton(buttons[size_t(escape)]);

    QCheckBox* suppression = nullptr;
    if (alert.showsSuppressionButton) {
        suppression = new QCheckBox(QString::fromStdString(alert.suppressionButtonTitle));
        box.setCheckBox(suppression);
    }

    box.exec();

    AlertResponse response;
    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == clicked)
            response.buttonIndex = int(i);
    if (!clicked && escape >= 0)
        response.buttonIndex = escape;
    response.suppressionChecked = suppression && suppression->isChecked();
    return response;
}
