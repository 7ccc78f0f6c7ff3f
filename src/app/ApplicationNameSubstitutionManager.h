#pragma once

#include <string>

class QAbstractButton;
class QAction;

// Rewrites older forms of the product's name in interface titles into the
// current name, "Ostrel 5".
class ApplicationNameSubstitutionManager {
public:
    static ApplicationNameSubstitutionManager& sharedInstance();

    static constexpr const char* applicationName = "Ostrel 5";

    void substituteApplicationNameInMenuItem(QAction* item) const;
    void substituteApplicationNameInButton(QAbstractButton* button) const;

    // "Ostrel 4" becomes the current name; forms equal to or contained in the
    // current name are left alone.
    static std::string substitute(std::string text);
};
