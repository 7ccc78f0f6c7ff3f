/*
 * Fills the adaptation page with controls, each tied to its setting by key through the base class,
 * and ends it with a button that runs the caller's help function.
 */
#include "app/AdaptationPreferencesPage.h"

#include <QFormLayout>
#include <QPushButton>

AdaptationPreferencesPage::AdaptationPreferencesPage(Defaults& defaults, std::function<void()> showHelp)
    : PreferencesPage(defaults) {
    addSwitch("activateAdaptationMode", "Ease into the break schedule over an adaptation period");
    addNumber("durationOfAdaptationPeriodInDays", "Length of the period:", 1, 365, " days");
    addNumber("dayOfAdaptationPeriod", "Current day:", 1, 365);
    auto* help = new QPushButton(QStringLiteral("About the adaptation period…"));
    // The function is called unchecked, so the caller must pass one that is not empty.
    QObject::connect(help, &QPushButton::clicked, this, [showHelp = std::move(showHelp)] { showHelp(); });
    form()->addRow(help);
}
