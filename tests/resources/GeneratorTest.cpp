/*
 * Runs the resource generator as a separate process on small data files and judges it by its exit
 * code, its error output and the files it leaves. The helper generate() writes all three data
 * files but takes only the stretches from its caller; tips and sounds stay the same in each run.
 * Each run works in its own temporary folder, which disappears with its QTemporaryDir.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const char* const generator = OSTREL_BINARY_DIR "/tools/ostrel_resource_generator";

// A failed ASSERT returns from this function only, so the caller goes on to start the generator.
// The file is flushed and closed on return, before any other process reads it.
void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Keeps the error text beside the exit code, so a failed check can print what the generator said.
struct GeneratorRun {
    int exitCode = -1;
    QString errors;
};

// Runs the generator on data files made for the test.
GeneratorRun generate(const QTemporaryDir& dir, const QByteArray& stretches) {
    QDir().mkpath(dir.path() + "/data");
    write(dir.path() + "/data/stretches.json", stretches);
    write(
        dir.path() + "/data/tips.json",
        R"({"tips": [{"entry": "water", "title": "Drink", "blocks": [{"p": "Have a <glass> of **water**."}]}]})");
    write(dir.path() + "/data/sounds.json",
          R"({"sounds": [{"file": "sounds/Beep.aif", "notes": [{"freq": 440, "length": 0.2}]}]})");
    QProcess process;
    process.start(generator, {"--data", dir.path() + "/data", "--resources", dir.path() + "/out", "--icons",
                              dir.path() + "/icons"});
    // Blocks for up to 60 seconds and needs no running event loop. The exit code and the error
    // text are collected only after it returns.
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// A single object without the surrounding list, so that a test can wrap it once for valid data or
// twice for a duplicate.
const QByteArray goodStretch = R"({"entry": "Neck", "name": "Neck", "area": "Neck",
    "steps": ["Tilt your head.", "Hold 10 seconds."], "figure": {"view": "front"}})";

} // namespace

TEST(ResourceGenerator, MakesTheIndexesCardsPagesAndSoundsOfItsData) {
    QTemporaryDir dir;
    const GeneratorRun run = generate(dir, "{\"stretches\": [" + goodStretch + "]}");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(QFile::exists(dir.path() + "/out/homeNeck.png"));
    QFile index(dir.path() + "/out/StretchCollectionManager.plist");
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    EXPECT_TRUE(index.readAll().contains("<string>Neck</string>"));
    QFile page(dir.path() + "/out/tips/water.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    // Text from the data file is escaped; only the bold marks become markup.
    EXPECT_TRUE(html.contains("&lt;glass&gt;"));
    // Matches only the end of the opening tag, so attributes on it make no difference.
    EXPECT_TRUE(html.contains(">water</b>"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/out/sounds/Beep.aif"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/icons/48x48/apps/ostrel.png"));
}

TEST(ResourceGenerator, RefusesEntriesThatCannotBeAddressesAndStretchesWithoutSteps) {
    // The duplicate case repeats goodStretch, which the test above accepts on its own, so the
    // repetition is all there is to refuse.
    const struct {
        const char* what;
        QByteArray stretches;
        const char* message;
    } cases[] = {
        {"blank in the name",
         R"({"stretches": [{"entry": "Neck Tilt", "name": "N", "steps": ["a", "b"], "figure": {}}]})",
         "\"Neck Tilt\" is not a valid name"},
        {"twice the same entry", "{\"stretches\": [" + goodStretch + "," + goodStretch + "]}",
         "appears twice"},
        {"one step only", R"({"stretches": [{"entry": "Neck", "name": "N", "steps": ["a"], "figure": {}}]})",
         "has 1 steps"},
        {"broken data file", R"({"stretches": [)", "stretches.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps data and output of the previous run out of this one.
        QTemporaryDir dir;
        const GeneratorRun run = generate(dir, c.stretches);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
    }
}
