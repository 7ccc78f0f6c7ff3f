#include "platform/qt/AlertPresenter.h"

#include "platform/qt/ModalGate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

namespace {

// A button or check box reads "&" as the mark of a mnemonic; doubled, it
// shows as itself.
QString literalTitle(const std::string& title) {
    QString text = QString::fromStdString(title);
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    return text;
}

// Which button was clicked, in the alert's order; the Escape button when the
// panel was closed otherwise.
AlertResponse responseOf(QMessageBox& box, const std::vector<QPushButton*>& buttons, int escape) {
    AlertResponse response;
    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == clicked)
            response.buttonIndex = int(i);
    if (!clicked && escape >= 0)
        response.buttonIndex = escape;
    response.suppressionChecked = box.checkBox() && box.checkBox()->isChecked();
    return response;
}

int escapeIndexOf(const Alert& alert) {
    return alert.buttons.empty() ? 0 : alert.effectiveEscapeButton();
}

} // namespace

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

void AlertPresenter::presentWithoutBlocking(const Alert& alert, std::function<void(AlertResponse)> answered) {
    m_history.push_back(alert);
    auto buttons = std::make_shared<std::vector<QPushButton*>>();
    QMessageBox* box = makePanel(alert, *buttons);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    const int escape = escapeIndexOf(alert);
    QObject::connect(box, &QDialog::finished, box, [box, buttons, escape, answered](int) {
        if (answered)
            answered(responseOf(*box, *buttons, escape));
    });
    box->show();
}

QMessageBox* AlertPresenter::makePanel(const Alert& alert, std::vector<QPushButton*>& buttons) {
    auto* box = new QMessageBox;
    box->setWindowTitle(QString::fromStdString(alert.windowTitle));
    // The texts come from string tables and from outside (an update feed):
    // shown as written, never as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(alert.messageText));
    if (!alert.informativeText.empty()) {
        box->setInformativeText(QString::fromStdString(alert.informativeText));
        for (QLabel* label : box->findChildren<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }
    switch (alert.style) {
    case Alert::Style::Informational:
        box->setIcon(QMessageBox::Information);
        break;
    case Alert::Style::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    case Alert::Style::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    }

    std::vector<std::string> titles = alert.buttons;
    if (titles.empty())
        titles.push_back("OK");
    // Buttons are shown right to left in the order given, as on an alert panel;
    // all carry the same role so the box keeps our order.
    buttons.clear();
    for (auto it = titles.rbegin(); it != titles.rend(); ++it)
        buttons.insert(buttons.begin(), box->addButton(literalTitle(*it), QMessageBox::ActionRole));
    box->setDefaultButton(buttons.front());
    const int escape = escapeIndexOf(alert);
    if (escape >= 0)
        box->setEscapeButton(buttons[size_t(escape)]);

    if (alert.showsSuppressionButton)
        box->setCheckBox(new QCheckBox(literalTitle(alert.suppressionButtonTitle)));
    return box;
}

AlertResponse AlertPresenter::runPanel(const Alert& alert) {
    std::vector<QPushButton*> buttons;
    std::unique_ptr<QMessageBox> box(makePanel(alert, buttons));
    box->exec();
    return responseOf(*box, buttons, escapeIndexOf(alert));
}
