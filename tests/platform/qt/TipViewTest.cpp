/*
 * Checks that the tip view shows pages from its allowed root only, passes web and mail links to
 * the URL opener, and ignores the rest. The fixture builds two temporary folders, one as the
 * bundle and one outside it, and replaces the shared opener with one that records URLs, so no
 * browser starts. Links are tested first as plain decisions through actionForLink(), then by
 * emitting the click signal, and last by direct loads.
 */
#include "platform/qt/TipView.h"
#include "platform/qt/UrlOpener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file is closed when the QFile goes out of scope, so the text is on disk when the function
// returns.
void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class TipViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bundle.isValid());
        ASSERT_TRUE(outside.isValid());
        QDir(bundle.path()).mkpath("tips");
        writeFile(bundle.filePath("tips/one.html"), "<p>One <a href=\"two.html\">next</a></p>");
        writeFile(bundle.filePath("tips/two.html"), "<p>Two</p>");
        // This file really exists, so a refusal to load it comes from its place and not from a
        // missing file.
        writeFile(outside.filePath("secret.html"), "<p>Secret</p>");
        view.setAllowedRoot(bundle.path().toStdString());
        savedOpener = UrlOpener::shared().opener;
        // Returning true reports the URL as opened. The lambda captures the fixture, so TearDown()
        // has to put the saved opener back.
        UrlOpener::shared().opener = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    void TearDown() override { UrlOpener::shared().opener = savedOpener; }

    QUrl inBundle(const QString& name) const { return QUrl::fromLocalFile(bundle.filePath(name)); }

    QTemporaryDir bundle;
    QTemporaryDir outside;
    TipView view;
    std::vector<std::string> opened;
    std::function<bool(const std::string&)> savedOpener;
};

} // namespace

TEST_F(TipViewTest, LinkPolicy) {
    struct Case {
        QUrl url;
        TipView::LinkAction action;
    };
    // Schemes are compared without regard to case, as HTTPS shows. A local page must lie under the
    // root and also exist: missing.html is ignored although it is inside. In the escape case the
    // first ".." leads back to the bundle and the second one out of it.
    const Case cases[] = {
        {inBundle("tips/two.html"), TipView::LinkAction::OpenInside},
        {QUrl("http://example.org/stretch"), TipView::LinkAction::OpenInBrowser},
        {QUrl("HTTPS://example.org/"), TipView::LinkAction::OpenInBrowser},
        {QUrl("mailto:someone@example.org"), TipView::LinkAction::OpenInBrowser},
        {QUrl::fromLocalFile(outside.filePath("secret.html")), TipView::LinkAction::Ignore},
        {inBundle("tips/../../escape.html"), TipView::LinkAction::Ignore},
        {inBundle("tips/missing.html"), TipView::LinkAction::Ignore},
        {QUrl("ftp://example.org/file"), TipView::LinkAction::Ignore},
        {QUrl("javascript:alert(1)"), TipView::LinkAction::Ignore},
        {QUrl("smb://server/share"), TipView::LinkAction::Ignore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.actionForLink(c.url), c.action) << c.url.toString().toStdString();
}

TEST_F(TipViewTest, ClickedLinksFollowThePolicy) {
    ASSERT_TRUE(view.load(inBundle("tips/one.html")));
    EXPECT_TRUE(view.toPlainText().contains("One"));

    // Emitting the signal stands in for a mouse click on a link.
    emit view.anchorClicked(QUrl("https://example.org/more"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/more"});
    EXPECT_TRUE(view.toPlainText().contains("One")) << "the page stays";

    emit view.anchorClicked(QUrl("ftp://example.org/file"));
    emit view.anchorClicked(QUrl::fromLocalFile(outside.filePath("secret.html")));
    // Still the one URL from before: an ignored link neither reaches the opener nor changes the
    // page.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(view.toPlainText().contains("One"));

    // A relative link to another page of the bundle opens inside.
    emit view.anchorClicked(QUrl("two.html"));
    EXPECT_TRUE(view.toPlainText().contains("Two"));
    // The relative link is resolved against the current page, tips/one.html, and so leads to
    // tips/two.html.
    EXPECT_EQ(view.currentUrl(), inBundle("tips/two.html"));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(TipViewTest, NothingOutsideTheBundleIsRead) {
    EXPECT_FALSE(view.load(QUrl::fromLocalFile(outside.filePath("secret.html"))));
    EXPECT_FALSE(view.load(std::string("http://example.org/")));
    // QTextBrowser fetches documents, images and style sheets through loadResource(), so the root
    // must hold here too and not only in load(). A refusal is a null QVariant.
    EXPECT_TRUE(
        view.loadResource(QTextDocument::HtmlResource, QUrl::fromLocalFile(outside.filePath("secret.html")))
            .isNull());
    // The counterpart inside the bundle shows that the null above is not simply the answer to
    // everything.
    EXPECT_FALSE(view.loadResource(QTextDocument::HtmlResource, inBundle("tips/two.html")).isNull());
    EXPECT_FALSE(view.acceptDrops());
    EXPECT_FALSE(view.textInteractionFlags() & Qt::TextSelectableByMouse) << "nothing to drag out";
}
