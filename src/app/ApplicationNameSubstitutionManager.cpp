/*
 * Rewrites product names by plain text replacement. The menu item and button methods pass their
 * current text through substitute() and set the result, so a second run changes nothing more. With
 * the present name only the first replacement applies: "About Ostrel 4" becomes "About Ostrel 5",
 * while "Quit Ostrel" stays as it is.
 */
#include "app/ApplicationNameSubstitutionManager.h"

#include <QAbstractButton>
#include <QAction>

namespace {

// The form must not be empty: an empty one is found at position 0 every time and the loop would
// not end.
void replaceEvery(std::string& text, const std::string& form, const std::string& name) {
    for (size_t at = text.find(form); at != std::string::npos; at = text.find(form))
        text.replace(at, form.size(), name);
}

} // namespace

ApplicationNameSubstitutionManager& ApplicationNameSubstitutionManager::sharedInstance() {
    static ApplicationNameSubstitutionManager instance;
    return instance;
}

std::string ApplicationNameSubstitutionManager::substitute(std::string text) {
    const std::string name = applicationName;
    // Each pass searches the whole text again; the guards keep the loops finite
    // when the current name itself holds the searched form.
    if (name.find("Ostrel 4") == std::string::npos)
        replaceEvery(text, "Ostrel 4", name);
    if (name != "Ostrel 5")
        replaceEvery(text, "Ostrel 5", name);
    // The bare name comes last, since replacing it earlier would leave the "4" or "5" of the
    // longer forms behind.
    if (name.find("Ostrel") == std::string::npos)
        replaceEvery(text, "Ostrel", name);
    return text;
}

void ApplicationNameSubstitutionManager::substituteApplicationNameInMenuItem(QAction* item) const {
    if (!item)
        return;
    item->setText(QString::fromStdString(substitute(item->text().toStdString())));
}

void ApplicationNameSubstitutionManager::substituteApplicationNameInButton(QAbstractButton* button) const {
    if (!button)
        return;
    button->setText(QString::fromStdString(substitute(button->text().toStdString())));
}
