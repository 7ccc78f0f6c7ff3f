/*
 * Displays local pages and confines them to one folder. A click reaches linkClicked, which
 * resolves the link and asks actionForLink whether to load it here, hand it to UrlOpener or drop
 * it. Both load and loadResource go through isInsideAllowedRoot, so a page and the resources it
 * pulls in obey the same folder limit.
 */
#include "platform/qt/TipView.h"

#include "platform/core/Bundle.h"
#include "platform/qt/UrlOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QPalette>

TipView::TipView(QWidget* parent)
    : QTextBrowser(parent)
    , m_allowedRoot(Bundle::main().resourcesPath()) {
    // With both off, QTextBrowser does not navigate by itself: a click only emits anchorClicked,
    // and linkClicked decides.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setAcceptDrops(false);
    setUndoRedoEnabled(false);
    // Links work with mouse and keyboard; no selection, so nothing can be dragged out.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(this, &QTextBrowser::anchorClicked, this, &TipView::linkClicked);
}

void TipView::setAllowedRoot(const std::string& folder) {
    m_allowedRoot = folder;
}

void TipView::setDefaultFontSize(int pixels) {
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
    document()->setDefaultFont(f);
}

void TipView::setDrawsBackground(bool draws) {
    viewport()->setAutoFillBackground(draws);
    setFrameShape(draws ? QFrame::StyledPanel : QFrame::NoFrame);
    QPalette p = palette();
    if (!draws)
        p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
}

bool TipView::isInsideAllowedRoot(const QUrl& url) const {
    if (!url.isLocalFile() || m_allowedRoot.empty())
        return false;
    // Canonical paths resolve symlinks and "..", so real locations are compared; a path that does
    // not exist comes back empty and is refused.
    const QString root = QFileInfo(QString::fromStdString(m_allowedRoot)).canonicalFilePath();
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty())
        return false;
    // The added slash keeps a sibling out: with root /a/tips, /a/tips2/x.html does not match. The
    // root folder itself does not match either.
    return file.startsWith(root + QLatin1Char('/'));
}

TipView::LinkAction TipView::actionForLink(const QUrl& url) const {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto"))
        return LinkAction::OpenInBrowser;
    if (isInsideAllowedRoot(url))
        return LinkAction::OpenInside;
    return LinkAction::Ignore;
}

void TipView::linkClicked(const QUrl& link) {
    // Relative links resolve against the page shown.
    const QUrl url = link.isRelative() ? m_currentUrl.resolved(link) : link;
    switch (actionForLink(url)) {
    case LinkAction::OpenInside:
        load(url);
        break;
    case LinkAction::OpenInBrowser:
        UrlOpener::shared().openUrl(url.toString().toStdString());
        break;
    case LinkAction::Ignore:
        break;
    }
}

bool TipView::load(const std::string& urlOrPath) {
    const QString text = QString::fromStdString(urlOrPath);
    // A bare path needs the file scheme, or isLocalFile would reject it.
    const QUrl url = text.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(text) : QUrl(text);
    return load(url);
}

bool TipView::load(const QUrl& url) {
    if (!isInsideAllowedRoot(url))
        return false;
    // Set before setSource, which calls loadResource: relative names there are resolved against
    // this URL.
    m_currentUrl = url;
    setSource(url);
    return true;
}

QVariant TipView::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? m_currentUrl.resolved(name) : name;
    if (!isInsideAllowedRoot(url))
        return QVariant();
    return QTextBrowser::loadResource(type, url);
}
