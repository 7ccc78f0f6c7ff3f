/*
 * Checks the generated stretch cards and tip pages against the two index lists that name them. The
 * tests take entry names from an index through indexEntries and derive a resource from each: the
 * image "home" + entry for a stretch, the page tips/entry.html for a tip. A loop over an empty
 * index would pass without checking anything, so the minimum counts in the two index tests are
 * what give the other loops their worth. The last test goes the opposite way, from the files in
 * the tips folder back to the index.
 */
#include "ResourceTestSupport.h"

#include "platform/qt/TipView.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>
#include <set>

namespace {

// Entry names become addresses ("home" + entry) and file names.
bool validEntryName(const std::string& entry) {
    // Compiled once and kept for later calls. The + refuses an empty name, which is what
    // indexEntries yields for an index item that is not a string.
    static const QRegularExpression pattern("^[A-Za-z0-9_-]+$");
    return pattern.match(QString::fromStdString(entry)).hasMatch();
}

QString readFile(const std::string& path) {
    // A file that cannot be opened gives an empty string, so the failure shows up later, when the
    // page turns out to have no heading and no title.
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(StretchResources, IndexListsAtLeastThirtyDistinctEntriesWithValidNames) {
    const auto entries = indexEntries("StretchCollectionManager");
    ASSERT_GE(entries.size(), 30u);
    std::set<std::string> seen;
    for (const auto& entry : entries) {
        EXPECT_TRUE(validEntryName(entry)) << "\"" << entry << "\"";
        // insert() reports false in second when the set already holds the name, so a duplicate
        // fails on its second appearance.
        EXPECT_TRUE(seen.insert(entry).second) << entry << " appears twice";
        // The collection turns an entry into an address; it must survive as its path.
        EXPECT_EQ(QUrl(QString::fromStdString("home" + entry)).path().toStdString(), "home" + entry);
    }
}

TEST(StretchResources, EveryEntryHasACardThatFitsTheBreakContent) {
    for (const auto& entry : indexEntries("StretchCollectionManager")) {
        SCOPED_TRACE(entry);
        const QImage card = bundleImage("home" + entry);
        ASSERT_FALSE(card.isNull());
        EXPECT_EQ(card.size(), QSize(580, 423));
        // An opaque card (the timer digits behind it do not show through) with rounded corners.
        EXPECT_EQ(qAlpha(card.pixel(290, 211)), 255);
        EXPECT_EQ(qAlpha(card.pixel(0, 0)), 0);
        // Something is drawn in the illustration panel besides its background.
        const QImage panel = card.copy(24, 86, 252, 313).convertToFormat(QImage::Format_RGB32);
        // Every third pixel each way gives 84 × 105 = 8820 samples. The conversion to RGB32 above
        // drops the alpha channel, so differences in transparency alone cannot raise the number of
        // colours.
        std::set<QRgb> colours;
        for (int y = 0; y < panel.height(); y += 3)
            for (int x = 0; x < panel.width(); x += 3)
                colours.insert(panel.pixel(x, y));
        EXPECT_GT(colours.size(), 12u);
    }
}

TEST(TipResources, IndexListsAtLeastTwentyPagesThatExistInTheTipsFolder) {
    const auto entries = indexEntries("TipCollectionManager");
    ASSERT_GE(entries.size(), 20u);
    std::set<std::string> seen;
    for (const auto& entry : entries) {
        EXPECT_TRUE(validEntryName(entry)) << "\"" << entry << "\"";
        EXPECT_TRUE(seen.insert(entry).second) << entry << " appears twice";
        EXPECT_TRUE(generatedBundle().pathForResource(entry, "html", "tips")) << entry;
    }
}

TEST(TipResources, PagesAreSelfContainedWithATitleAndText) {
    for (const auto& entry : indexEntries("TipCollectionManager")) {
        SCOPED_TRACE(entry);
        const auto path = generatedBundle().pathForResource(entry, "html", "tips");
        // Ends the whole test, not just this round of the loop, because the next line dereferences
        // the path.
        ASSERT_TRUE(path);
        const QString html = readFile(*path);
        EXPECT_FALSE(html.contains("<script", Qt::CaseInsensitive));
        // Matches with or without an opening double quote and with blanks around the equals sign.
        // A reference inside the page, such as href="#top", passes.
        EXPECT_FALSE(html.contains(QRegularExpression("(src|href)\\s*=\\s*\"?(https?:|//|file:)",
                                                      QRegularExpression::CaseInsensitiveOption)));
        EXPECT_FALSE(html.contains("<img", Qt::CaseInsensitive));
        EXPECT_FALSE(html.contains("<link", Qt::CaseInsensitive));
        EXPECT_TRUE(html.contains("<h1>"));
        QTextDocument document;
        document.setHtml(html);
        EXPECT_FALSE(document.metaInformation(QTextDocument::DocumentTitle).isEmpty());
        // simplified() folds line breaks and runs of blanks into single blanks, so layout
        // whitespace does not count towards the 120 characters.
        EXPECT_GT(document.toPlainText().simplified().size(), 120);
    }
}

// Each page is shown as the break content does (no background, 16-pixel text,
// 40-pixel margins left and right) at the content's size, 580 × 423; it must fit
// without scrolling. A screenshot of each
// goes to resource-previews/tips in the build folder for review.
TEST(TipResources, PagesFitTheBreakContentAndAreSavedAsScreenshots) {
    const QString previews = OSTREL_BINARY_DIR "/resource-previews/tips";
    QDir().mkpath(previews);
    for (const auto& entry : indexEntries("TipCollectionManager")) {
        SCOPED_TRACE(entry);
        // The view below is a child of this widget, so grabbing the backdrop captures both. It is
        // also declared later and thus destroyed first, which keeps the parent from deleting an
        // object that lives on the stack.
        QWidget backdrop;
        backdrop.setAutoFillBackground(true);
        QPalette palette = backdrop.palette();
        palette.setColor(QPalette::Window, QColor(51, 51, 51));
        backdrop.setPalette(palette);
        backdrop.resize(580, 423);
        TipView view(&backdrop);
        view.setAllowedRoot(generatedBundle().resourcesPath());
        view.setDrawsBackground(false);
        QPalette text = view.palette();
        text.setColor(QPalette::Text, QColor(235, 235, 235));
        view.setPalette(text);
        view.setDefaultFontSize(16);
        view.setGeometry(40, 0, 500, 423);
        ASSERT_TRUE(view.load(*generatedBundle().pathForResource(entry, "html", "tips")));
        // Wraps the text at the width really visible; the height checked next means nothing for a
        // document laid out at another width.
        view.document()->setTextWidth(view.viewport()->width());
        EXPECT_LE(view.document()->size().height(), 423.0);
        const QImage shot = backdrop.grab().toImage();
        EXPECT_TRUE(shot.save(previews + "/" + QString::fromStdString(entry) + ".png"));
        // Light text on the dark background.
        int light = 0;
        // Samples 290 × 212 = 61480 pixels, and each comparison adds 0 or 1. The backdrop has grey
        // value 51 and full text colour 235, so a threshold of 180 counts the text and leaves out
        // the background.
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                light += qGray(shot.pixel(x, y)) > 180;
        EXPECT_GT(light, 200);
    }
}

TEST(TipResources, NoStalePagesBesideTheIndex) {
    const auto entries = indexEntries("TipCollectionManager");
    const std::set<std::string> listed(entries.begin(), entries.end());
    const QDir tips(QString::fromStdString(generatedBundle().resourcesPath() + "/tips"));
    // chopped(5) removes ".html", so water.html is looked up as water. A page dropped from the
    // index but left in the folder fails here.
    for (const QString& file : tips.entryList({"*.html"}, QDir::Files))
        EXPECT_TRUE(listed.count(file.chopped(5).toStdString())) << file.toStdString();
}
