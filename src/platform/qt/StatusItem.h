#pragma once

#include "platform/core/AttributedString.h"
#include "platform/core/Image.h"

#include <QAction>
#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <string>

class QMenu;
class QSystemTrayIcon;

// The application's icon in the system tray. The image is the tray icon and
// the title is its tooltip; with no image but a title (the letter mode), the
// title's first letter is drawn as the icon in the title's colour; template
// images and an uncoloured letter take the renderer's template colour. The tray is
// touched only when the icon or the tooltip really changes, so a refresh on
// every tick costs nothing while nothing changes. Both mouse buttons open the
// menu.
class StatusItem {
public:
    StatusItem();
    ~StatusItem();

    static bool isSystemTrayAvailable();

    Image image() const { return m_image; }
    void setImage(const Image& image);

    std::string title() const { return m_title.string(); }
    void setTitle(const std::string& title);
    const AttributedString& attributedTitle() const { return m_title; }
    void setAttributedTitle(const AttributedString& title);

    QMenu* menu() const { return m_menu; }
    void setMenu(QMenu* menu);

    // The menu's first item and the separator under it: the item shows the
    // title as plain text, disabled, so the text that a tray shows nowhere but
    // in a tooltip can be read in the menu, and follows every change of the
    // title, also while the menu is open. Both are hidden while the title is
    // empty.
    void setTitleMenuItem(QAction* item, QAction* separator = nullptr);

    // Opens the menu under the tray icon (at the pointer where the tray gives
    // no place).
    void popUpStatusItemMenu(QMenu* menu);

    // Draws the icon again if the image renderer's template colour changed
    // since it was last drawn (template images take that colour).
    void templateColorChanged();

    // How often the icon and the tooltip were handed to the tray.
    int iconUpdateCount() const { return m_iconUpdates; }
    int toolTipUpdateCount() const { return m_toolTipUpdates; }
    QIcon currentIcon() const { return m_appliedIcon; }
    QString currentToolTip() const { return m_appliedToolTip; }
    bool isLetterMode() const;
    // Where the tray shows the icon, in global coordinates; empty without a tray.
    QRect geometry() const;

    // Called on a press before the menu opens.
    std::function<void()> onPressed;

    // The icon drawn for the letter mode.
    static QImage letterImage(const QString& letter, const QColor& color, int size);

private:
    void refresh();
    void refreshIcon();
    void refreshToolTip();
    void showTitleInMenu();

    std::unique_ptr<QSystemTrayIcon> m_tray;
    QMenu* m_menu = nullptr;
    QPointer<QAction> m_titleMenuItem;
    QPointer<QAction> m_titleSeparator;
    Image m_image;
    AttributedString m_title{""};
    std::string m_appliedIconKey;
    QIcon m_appliedIcon;
    QString m_appliedToolTip;
    bool m_toolTipApplied = false;
    int m_iconUpdates = 0;
    int m_toolTipUpdates = 0;
};
