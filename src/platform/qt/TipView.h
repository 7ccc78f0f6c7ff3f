#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <string>

// Shows the tip pages of the bundle. Links to other pages of the bundle open
// inside the view; http, https and mailto links go to the user's browser or mail
// program (the view stays on its page); every other link is ignored. Nothing can
// be dragged into or out of the view, and no file outside the bundle is read.
class TipView : public QTextBrowser {
    Q_OBJECT
public:
    enum class LinkAction { OpenInside, OpenInBrowser, Ignore };

    explicit TipView(QWidget* parent = nullptr);

    // Loads a page (a file URL or path inside the bundle); anything else is refused.
    bool load(const QUrl& url);
    bool load(const std::string& urlOrPath);
    QUrl currentUrl() const { return m_currentUrl; }

    void setDefaultFontSize(int pixels);
    void setDrawsBackground(bool draws);

    // The folder whose pages may open inside; the bundle's resources by default.
    void setAllowedRoot(const std::string& folder);
    LinkAction actionForLink(const QUrl& url) const;

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void linkClicked(const QUrl& url);
    bool isInsideAllowedRoot(const QUrl& url) const;

    std::string m_allowedRoot;
    QUrl m_currentUrl;
};
