#pragma once

#include "foundation/DorvInitializationAPI.h"
#include "foundation/Notification.h"

#include <memory>
#include <string>

class QAction;

// Hooks into an application delegate and adds "Contact the Developer" after
// the Help group of the main menu; also registers the contact placeholder.
class TrelmarDorvFacade : public DorvInitializationAPI,
                          public std::enable_shared_from_this<TrelmarDorvFacade> {
public:
    struct MenuItemPlaceHolderKeys {
        static constexpr const char* contactTheDeveloper =
            "TrelmarDorvFacade.MenuItemPlaceHolderKeys.contactTheDeveloper";
    };

    static std::shared_ptr<TrelmarDorvFacade> create() { return std::make_shared<TrelmarDorvFacade>(); }

    // The web address of the contact page.
    std::string contactPageAddress = "https://ostrel.app/contact/";

    // Adds a will-finish-launching callback that holds the facade.
    void finishInitialization(SmartAppDelegate& delegate) override;
    virtual void willFinishLaunching(SmartAppDelegate& delegate, const Notification& notification);
    // A new contact item on every call.
    virtual QAction* createContactDeveloperMenuItem();
};
