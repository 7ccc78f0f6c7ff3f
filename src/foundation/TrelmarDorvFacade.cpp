/*
 * Adds a contact item to the menus at launch, in two stages. finishInitialization only queues a
 * callback on the delegate; the menus are touched when that callback runs, and by then the
 * description and the menu item manager must exist. One factory method supplies both the group
 * after Help and the placeholder.
 */
#include "foundation/TrelmarDorvFacade.h"

#include "foundation/MenuPlaceHolderHelper.h"
#include "foundation/SmartAppDelegate.h"
#include "foundation/SmartMenuItem.h"

#include "platform/core/Localization.h"
#include "platform/core/Log.h"
#include "platform/qt/UrlOpener.h"

#include <QAction>
#include <QUrl>

void TrelmarDorvFacade::finishInitialization(SmartAppDelegate& delegate) {
    // Needs a facade already owned by a shared pointer, as create arranges; otherwise this throws.
    // The captured pointer keeps the facade alive for as long as the callback is.
    auto self = shared_from_this();
    delegate.willFinishLaunchingCallbackList.push_back(
        [self](SmartAppDelegate& d, const Notification& notification) {
            self->willFinishLaunching(d, notification);
        });
}

void TrelmarDorvFacade::willFinishLaunching(SmartAppDelegate& delegate, const Notification&) {
    if (!delegate.appDescription)
        fatal("TrelmarDorvFacade -> the application description must be set before launching");
    if (!delegate.appDescription->hasStandardMenus)
        return;
    MenuItemManager* manager = delegate.menuItemManager();
    if (!manager)
        fatal("TrelmarDorvFacade -> the menu item manager must exist when launching");
    auto help = manager->helpGroup();
    // Without a Help group the placeholder is not registered either.
    if (!help)
        return;

    auto* separator = new QAction();
    separator->setSeparator(true);
    auto group =
        std::make_shared<MenuItemGroup>(std::vector<QAction*>{separator, createContactDeveloperMenuItem()});
    manager->addMenuItemGroupAfterExistingGroup(*help, group, "developer contact");

    auto self = shared_from_this();
    MenuPlaceHolderHelper::shared().registerPlaceHolder(MenuItemPlaceHolderKeys::contactTheDeveloper, [self] {
        return self->createContactDeveloperMenuItem();
    });
}

QAction* TrelmarDorvFacade::createContactDeveloperMenuItem() {
    const QUrl url(QString::fromStdString(contactPageAddress), QUrl::StrictMode);
    // Text with no scheme can still parse as a valid relative URL, hence the second test.
    if (!url.isValid() || url.scheme().isEmpty())
        fatal("cannot create Contact the Developer... url");
    // Copied into the action, so a later change of contactPageAddress affects only items made
    // afterwards.
    const std::string address = url.toString().toStdString();
    const std::string title = localizedString("", "Contact the Developer", "Contact the Developer");
    return new SmartMenuItem(title, [address] { UrlOpener::shared().openUrl(address); });
}
