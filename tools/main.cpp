// Generates the program's bundle resources from the data files beside this
// source: stretch cards (stretches.json), tip pages (tips.json), sounds
// (sounds.json), icons, and the two collection indexes. Also writes a contact
// sheet of all stretch cards for review.
//
//   ostrel_resource_generator --data <tools dir> --resources <out> --icons <hicolor out>
//                             [--preview <dir>]

#include "AiffWriter.h"
#include "ContactSheet.h"
#include "IconPainter.h"
#include "PropertyListWriter.h"
#include "SoundSynthesizer.h"
#include "StretchCard.h"
#include "TipPageWriter.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

namespace {

int failures = 0;

void fail(const QString& message) {
    std::fprintf(stderr, "ostrel_resource_generator: %s\n", qPrintable(message));
    ++failures;
}

QJsonDocument readJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail("cannot read " + path);
        return {};
    }
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        fail(QString("%1: %2 at offset %3").arg(path, error.errorString()).arg(error.offset));
    return document;
}

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail("cannot write " + path);
        return false;
    }
    file.write(text.toUtf8());
    return true;
}

void saveImage(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG"))
        fail("cannot write " + path);
}

// Entry names become parts of addresses and file names: letters, digits, '-' and '_' only.
bool validEntry(const QString& entry) {
    static const QRegularExpression pattern("^[A-Za-z0-9_-]+$");
    return pattern.match(entry).hasMatch();
}

// Removes generated files of entries that are no longer in the index.
void removeStale(const QString& folder, const QString& prefix, const QString& suffix,
                 const QStringList& entries) {
    QDir dir(folder);
    for (const QString& name : dir.entryList({prefix + "*" + suffix}, QDir::Files)) {
        const QString entry = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (!entries.contains(entry) && !name.contains('@'))
            dir.remove(name);
    }
}

QStringList entriesOf(const QJsonArray& items, const QString& kind) {
    QStringList entries;
    for (const QJsonValue& value : items) {
        const QString entry = value.toObject().value("entry").toString();
        if (!validEntry(entry))
            fail(QString("%1 entry \"%2\" is not a valid name").arg(kind, entry));
        else if (entries.contains(entry))
            fail(QString("%1 entry \"%2\" appears twice").arg(kind, entry));
        entries.append(entry);
    }
    return entries;
}

void generateStretches(const QString& data, const QString& out, const QString& preview) {
    const QJsonArray stretches = readJson(data + "/stretches.json").object().value("stretches").toArray();
    const QStringList entries = entriesOf(stretches, "stretch");
    ContactSheet sheet;
    for (const QJsonValue& value : stretches) {
        const QJsonObject stretch = value.toObject();
        const QString entry = stretch.value("entry").toString();
        const int steps = int(stretch.value("steps").toArray().size());
        if (steps < 2 || steps > 4)
            fail(QString("stretch %1 has %2 steps (2 to 4 wanted)").arg(entry).arg(steps));
        StretchCard card(stretch);
        const QImage image = card.render();
        if (!card.textFits()) {
            // The cards are laid out for DejaVu Sans; with another font the
            // measure is only a hint.
            const QString message = QString("the text of stretch %1 does not fit its card").arg(entry);
            if (QFontInfo(QFont("DejaVu Sans")).family().contains("DejaVu"))
                fail(message);
            else
                std::fprintf(stderr, "ostrel_resource_generator: warning: %s\n", qPrintable(message));
        }
        saveImage(image, QString("%1/home%2.png").arg(out, entry));
        sheet.add(entry, image);
    }
    removeStale(out, "home", ".png", entries);
    if (!PropertyListWriter::writeStringArray(out + "/StretchCollectionManager.plist", entries))
        fail("cannot write the stretch index");
    if (!preview.isEmpty()) {
        QDir().mkpath(preview);
        saveImage(sheet.render(), preview + "/stretches-contact-sheet.png");
    }
}

void generateTips(const QString& data, const QString& out) {
    const QJsonArray tips = readJson(data + "/tips.json").object().value("tips").toArray();
    const QStringList entries = entriesOf(tips, "tip");
    QDir().mkpath(out + "/tips");
    for (const QJsonValue& value : tips) {
        const QJsonObject tip = value.toObject();
        writeText(QString("%1/tips/%2.html").arg(out, tip.value("entry").toString()),
                  TipPageWriter::html(tip));
    }
    removeStale(out + "/tips", "", ".html", entries);
    if (!PropertyListWriter::writeStringArray(out + "/TipCollectionManager.plist", entries))
        fail("cannot write the tip index");
}

void generateSounds(const QString& data, const QString& out) {
    const QJsonObject root = readJson(data + "/sounds.json").object();
    const int rate = root.value("sampleRate").toInt(44100);
    const double loudness = root.value("loudness").toDouble(-18);
    const double peak = root.value("peak").toDouble(-1);
    SoundSynthesizer synthesizer(rate);
    for (const QJsonValue& value : root.value("sounds").toArray()) {
        const QJsonObject sound = value.toObject();
        const QString file = sound.value("file").toString();
        if (file.isEmpty() || file.contains("..")) {
            fail("a sound without a proper file name");
            continue;
        }
        const QString path = out + "/" + file;
        QDir().mkpath(QFileInfo(path).absolutePath());
        const auto samples = synthesizer.render(sound, loudness, peak);
        if (samples.empty())
            fail("sound " + file + " is empty");
        else if (!AiffWriter::write(path.toStdString(), samples, rate))
            fail("cannot write " + path);
    }
}

void generateIcons(const QString& out, const QString& hicolor) {
    const struct {
        const char* name;
        QColor top, bottom;
    } tiles[] = {
        {"Icon", IconPainter::tileTop(), IconPainter::tileBottom()},
        {"ost5_macos_tahoe", QColor(0x4c, 0xc9, 0x78), QColor(0x1e, 0x86, 0x44)},
        {"Yellow", QColor(0xf8, 0xcf, 0x4a), QColor(0xd8, 0x92, 0x10)},
        {"Red", QColor(0xf2, 0x65, 0x52), QColor(0xb9, 0x2b, 0x24)},
    };
    for (const auto& tile : tiles)
        saveImage(IconPainter::applicationIcon(256, tile.top, tile.bottom), out + "/" + tile.name + ".png");
    saveImage(IconPainter::manMask(18), out + "/man.png");
    saveImage(IconPainter::manMask(36), out + "/man@2x.png");
    saveImage(IconPainter::baseMask(18), out + "/base.png");
    saveImage(IconPainter::baseMask(36), out + "/base@2x.png");
    saveImage(IconPainter::menuBarIcon(18, Qt::black), out + "/menu_bar_icon.png");
    saveImage(IconPainter::menuBarIcon(36, Qt::black), out + "/menu_bar_icon@2x.png");
    const struct {
        const char* name;
        IconPainter::PreferencesSign sign;
    } pages[] = {
        {"PreferencesGeneral", IconPainter::PreferencesSign::General},
        {"PreferencesAdaptation", IconPainter::PreferencesSign::Adaptation},
        {"PreferencesBreaks", IconPainter::PreferencesSign::Breaks},
        {"PreferencesSounds", IconPainter::PreferencesSign::Sounds},
        {"PreferencesShortcuts", IconPainter::PreferencesSign::Shortcuts},
    };
    for (const auto& page : pages)
        saveImage(IconPainter::preferencesIcon(64, page.sign), out + "/" + page.name + ".png");
    saveImage(IconPainter::backdrop(640, 320), out + "/backdrop.png");
    saveImage(IconPainter::assistantBackground(1000, 680), out + "/AssistantBackground.png");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QString("%1/%2x%2/apps").arg(hicolor).arg(size);
        QDir().mkpath(folder);
        saveImage(IconPainter::applicationIcon(size, tiles[0].top, tiles[0].bottom), folder + "/ostrel.png");
    }
}

QString option(const QStringList& arguments, const QString& name) {
    const int at = int(arguments.indexOf(name));
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString data = option(arguments, "--data");
    const QString out = option(arguments, "--resources");
    const QString hicolor = option(arguments, "--icons");
    const QString preview = option(arguments, "--preview");
    if (data.isEmpty() || out.isEmpty() || hicolor.isEmpty()) {
        std::fprintf(stderr,
                     "usage: %s --data <dir> --resources <out> --icons <hicolor out> [--preview <dir>]\n",
                     argv[0]);
        return 2;
    }
    QDir().mkpath(out);
    generateStretches(data, out, preview);
    generateTips(data, out);
    generateSounds(data, out);
    generateIcons(out, hicolor);
    return failures == 0 ? 0 : 1;
}
