#include "platform/qt/StatusItem.h"

#include "platform/core/TickPath.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/ModalGate.h"

#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

#include <cstdio>

namespace {

constexpr int kIconSize = 22;

// The colour of the title's first character, if a run gives one.
std::optional<Color> firstCharacterColor(const AttributedString& title) {
    for (const auto& run : title.runs())
        if (run.start == 0 && run.length > 0 && run.color)
            return run.color;
    return std::nullopt;
}
} // namespace

StatusItem::StatusItem()
    : m_tray(std::make_unique<QSystemTrayIcon>()) {
    QObject::connect(m_tray.get(), &QSystemTrayIcon::activated, m_tray.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (onPressed)
                             onPressed();
                         // The context menu opens by itself on the right button.
                         if (m_menu &&
                             (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick))
                             m_menu->popup(QCursor::pos());
                     });
    refresh();
    // On X11, Qt's tray follows a tray host that appears later. Elsewhere only
    // the desktop's own tray (over D-Bus) can show the icon, and Qt falls back to
    // its X11 tray when asked without one.
    if (QGuiApplication::platformName() == QLatin1String("xcb") || QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();
}

StatusItem::~StatusItem() {
    m_tray->hide();
    // Without the tray icon there is no title to show.
    for (QAction* action : {m_titleMenuItem.data(), m_titleSeparator.data()})
        if (action)
            action->setVisible(false);
}

bool StatusItem::isSystemTrayAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

OSTREL_TICK_PATH void StatusItem::setImage(const Image& image) {
    if (image == m_image)
        return;
    m_image = image;
    refresh();
}

OSTREL_TICK_PATH void StatusItem::setTitle(const std::string& title) {
    setAttributedTitle(AttributedString(title));
}

OSTREL_TICK_PATH void StatusItem::setAttributedTitle(const AttributedString& title) {
    if (title == m_title)
        return;
    // The icon is drawn from the title only in the letter mode; the time in
    // the title changes far more often than the image.
    const bool iconShowedTitle = isLetterMode();
    m_title = title;
    if (iconShowedTitle || isLetterMode())
        refreshIcon();
    refreshToolTip();
}

void StatusItem::setMenu(QMenu* menu) {
    if (menu == m_menu)
        return;
    m_menu = menu;
    // While the menu is open, default-mode timers hold still.
    if (menu)
        ModalGate::shared().watch(menu);
    m_tray->setContextMenu(menu);
}

void StatusItem::setTitleMenuItem(QAction* item, QAction* separator) {
    m_titleMenuItem = item;
    m_titleSeparator = separator;
    if (item)
        item->setEnabled(false);
    showTitleInMenu();
}

OSTREL_TICK_PATH void StatusItem::showTitleInMenu() {
    const QString title = QString::fromStdString(m_title.string());
    if (m_titleMenuItem) {
        // Menus read "&" as a mnemonic: doubled, it shows as itself.
        QString text = title;
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        if (m_titleMenuItem->text() != text)
            m_titleMenuItem->setText(text);
        m_titleMenuItem->setVisible(!title.isEmpty());
    }
    if (m_titleSeparator)
        m_titleSeparator->setVisible(!title.isEmpty());
}

void StatusItem::popUpStatusItemMenu(QMenu* menu) {
    if (!menu)
        return;
    const QRect place = geometry();
    menu->popup(place.isValid() && !place.isEmpty() ? place.bottomLeft() : QCursor::pos());
}

void StatusItem::templateColorChanged() {
    refresh();
}

QRect StatusItem::geometry() const {
    return m_tray->geometry();
}

OSTREL_TICK_PATH bool StatusItem::isLetterMode() const {
    return m_image.kind == Image::Kind::None && !m_title.string().empty();
}

QImage StatusItem::letterImage(const QString& letter, const QColor& color, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font;
    font.setBold(true);
    font.setPixelSize(size * 4 / 5);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(image.rect(), Qt::AlignCenter, letter);
    return image;
}

void StatusItem::refresh() {
    refreshIcon();
    refreshToolTip();
}

void StatusItem::refreshIcon() {
    std::string key;
    QIcon icon;
    if (isLetterMode()) {
        const QString text = QString::fromStdString(m_title.string());
        // The first user-perceived character, surrogate pairs kept together.
        const QString letter = text.left(text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1);
        const auto color = firstCharacterColor(m_title);
        const QColor qcolor = color ? toQColor(*color) : ImageRenderer::shared().templateColor();
        key = "letter|" + letter.toStdString() + "|" + qcolor.name(QColor::HexArgb).toStdString();
        if (key != m_appliedIconKey)
            icon = QIcon(QPixmap::fromImage(letterImage(letter, qcolor, kIconSize)));
    } else {
        // Before any state has given an image, the application's own icon shows,
        // so the tray always has something to click.
        const Image shown = m_image.kind == Image::Kind::None ? Image::named("Icon") : m_image;
        key = "image|" + ImageRenderer::keyFor(shown);
        if (shown.isTemplate)
            key += "|" + ImageRenderer::shared().templateColor().name(QColor::HexArgb).toStdString();
        if (key != m_appliedIconKey) {
            icon = ImageRenderer::shared().icon(shown);
            if (icon.isNull()) {
                QImage dot(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
                dot.fill(Qt::transparent);
                QPainter painter(&dot);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setBrush(ImageRenderer::shared().templateColor());
                painter.setPen(Qt::NoPen);
                painter.drawEllipse(QRectF(5, 5, 12, 12));
                icon = QIcon(QPixmap::fromImage(dot));
            }
        }
    }
    if (key != m_appliedIconKey) {
        m_appliedIconKey = key;
        m_appliedIcon = icon;
        m_tray->setIcon(icon);
        ++m_iconUpdates;
    }
}

OSTREL_TICK_PATH void StatusItem::refreshToolTip() {
    const QString toolTip = QString::fromStdString(m_title.string());
    if (!m_toolTipApplied || toolTip != m_appliedToolTip) {
        m_toolTipApplied = true;
        m_appliedToolTip = toolTip;
        m_tray->setToolTip(toolTip);
        ++m_toolTipUpdates;
        showTitleInMenu();
    }
}
