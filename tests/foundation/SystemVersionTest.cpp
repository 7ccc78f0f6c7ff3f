/*
 * Checks how system versions, regions and preferred languages are turned into answers that other
 * code can branch on. Version numbers map to ordered releases, which the shared version object
 * compares with its own release. Region questions start from the region code inside a locale
 * identifier, except for one static query that compares the entire identifier. Most tests build
 * their own objects, but the shared object's locale is process-wide state that one test replaces.
 */
#include "foundation/LocalizationManager.h"
#include "foundation/MacOSVersion.h"

#include <gtest/gtest.h>

namespace {

// Under major version 10 the minor number decides, and the numbers 8 and 16 both give catalina.
// Major 17 and 26 give the unknown later release, and so does 9, although it is a smaller number.
TEST(MacOSVersionType, RunningVersionsMapToReleases) {
    struct Row {
        int major, minor;
        MacOSVersionType release;
    } rows[] = {
        {10, 8, MacOSVersionType::catalina},
        {10, 9, MacOSVersionType::mavericks},
        {10, 14, MacOSVersionType::mojave},
        {10, 15, MacOSVersionType::catalina},
        {10, 16, MacOSVersionType::catalina},
        {11, 7, MacOSVersionType::bigSur},
        {14, 2, MacOSVersionType::sonoma},
        {16, 0, MacOSVersionType::tahoe},
        {17, 0, MacOSVersionType::asYetUnknownLaterVersion},
        {26, 1, MacOSVersionType::asYetUnknownLaterVersion},
        {9, 0, MacOSVersionType::asYetUnknownLaterVersion},
    };
    for (const auto& row : rows)
        EXPECT_EQ(macOSVersionTypeFor(row.major, row.minor), row.release) << row.major << "." << row.minor;
    // Raw values 9 and 22 are accepted, while their outer neighbours 8 and 23 give no value
    // instead of the unknown release.
    EXPECT_EQ(macOSVersionTypeFromRawValue(9), MacOSVersionType::mavericks);
    EXPECT_EQ(macOSVersionTypeFromRawValue(22), MacOSVersionType::asYetUnknownLaterVersion);
    EXPECT_EQ(macOSVersionTypeFromRawValue(8), std::nullopt);
    EXPECT_EQ(macOSVersionTypeFromRawValue(23), std::nullopt);
    // The unknown release must sort after the named ones, or "later or equal" checks would fail on
    // a newer system.
    EXPECT_LT(MacOSVersionType::tahoe, MacOSVersionType::asYetUnknownLaterVersion);
}

TEST(MacOSVersion, SharedObjectAnswersBigSur) {
    // Linux answers 11.0, so behaviour gated on Big Sur or later is on and
    // behaviour gated on later releases is off.
    const auto version = MacOSVersion::systemVersion();
    EXPECT_EQ(version.majorVersion, 11);
    EXPECT_EQ(version.minorVersion, 0);
    EXPECT_EQ(version.patchVersion, 0);
    EXPECT_EQ(MacOSVersion::singleton().currentVersion(), MacOSVersionType::bigSur);

    // The last column is the opposite of the first in each row; bigSur, the current release, is
    // the one row where "same" holds as well.
    struct Row {
        MacOSVersionType release;
        bool laterOrEqual, same, earlier;
    } rows[] = {
        {MacOSVersionType::mavericks, true, false, false},
        {MacOSVersionType::catalina, true, false, false},
        {MacOSVersionType::bigSur, true, true, false},
        {MacOSVersionType::monterey, false, false, true},
        {MacOSVersionType::asYetUnknownLaterVersion, false, false, true},
    };
    for (const auto& row : rows) {
        // A failure message shows the release as its number.
        SCOPED_TRACE(static_cast<uint32_t>(row.release));
        EXPECT_EQ(MacOSVersion::isLaterOrEqualThan(row.release), row.laterOrEqual);
        EXPECT_EQ(MacOSVersion::isVersion(row.release), row.same);
        EXPECT_EQ(MacOSVersion::isEarlierThan(row.release), row.earlier);
    }
}

// Builds an independent version object for a locale, leaving the shared one untouched.
std::shared_ptr<MacOSVersion> at(const char* locale,
                                 MacOSVersion::OperatingSystemVersion version = {14, 0, 0}) {
    return MacOSVersion::create(version, Locale(locale), [] { return false; });
}

// The groups overlap and do not cover every place. de_DE is both German-speaking and EU, de_AT is
// German-speaking without counting as EU, and fr_CA is both Canada and North America. pl_PL
// belongs to no group, not even "other". "en" and "US" carry no region code, so every answer is
// false for them.
TEST(MacOSVersion, RegionTests) {
    struct Row {
        const char* locale;
        bool german, uk, eu, us, canada, oceania, northAmerica, other;
    } rows[] = {
        {"de_DE", true, false, true, false, false, false, false, false},
        {"de_AT", true, false, false, false, false, false, false, false},
        {"fr_CH", true, false, false, false, false, false, false, false},
        {"en_GB", false, true, false, false, false, false, false, false},
        {"en_US", false, false, false, true, false, false, true, false},
        {"fr_CA", false, false, false, false, true, false, true, false},
        {"en_NZ", false, false, false, false, false, true, false, false},
        {"ja_JP", false, false, false, false, false, false, false, true},
        {"zh_Hans_CN", false, false, false, false, false, false, false, true},
        {"pl_PL", false, false, false, false, false, false, false, false},
        {"en", false, false, false, false, false, false, false, false},
        {"US", false, false, false, false, false, false, false, false},
    };
    for (const auto& row : rows) {
        auto version = at(row.locale);
        SCOPED_TRACE(row.locale);
        // Expected to be false for every row, German and British locales included, so it needs no
        // column.
        EXPECT_FALSE(version->inEurope());
        EXPECT_EQ(version->inGermanSpeakingWorld(), row.german);
        EXPECT_EQ(version->inUK(), row.uk);
        EXPECT_EQ(version->inEuropeanUnion(), row.eu);
        EXPECT_EQ(version->inUS(), row.us);
        EXPECT_EQ(version->inCanada(), row.canada);
        EXPECT_EQ(version->inOceania(), row.oceania);
        EXPECT_EQ(version->inNorthAmerica(), row.northAmerica);
        EXPECT_EQ(version->inAllOtherCountries(), row.other);
    }
}

TEST(MacOSVersion, IsInUSComparesTheWholeIdentifier) {
    MacOSVersion::changeLocaleForTesting(Locale("en_US"));
    // For "en_US" the static query says no, since the identifier is not exactly "US", while the
    // member query finds the region US and says yes.
    EXPECT_FALSE(MacOSVersion::isInUS());
    EXPECT_TRUE(MacOSVersion::singleton().inUS());
    // With the bare "US" the static query says yes, though the same text has no region code by the
    // rules tested below.
    MacOSVersion::changeLocaleForTesting(Locale("US"));
    EXPECT_TRUE(MacOSVersion::isInUS());
    EXPECT_EQ(MacOSVersion::locale().identifier(), "US");
}

// The first part is read as the language, so "US" alone has no region. A script such as Latn is
// skipped, anything from "." or "@" on is ignored, and a numeric region such as 419 counts.
TEST(Locale, RegionCodeFollowsLanguageAndScript) {
    EXPECT_EQ(Locale("en_US").regionCode(), "US");
    EXPECT_EQ(Locale("de_CH.UTF-8").regionCode(), "CH");
    EXPECT_EQ(Locale("sr_Latn_RS@latin").regionCode(), "RS");
    EXPECT_EQ(Locale("es_419").regionCode(), "419");
    EXPECT_EQ(Locale("en").regionCode(), std::nullopt);
    EXPECT_EQ(Locale("US").regionCode(), std::nullopt);
    EXPECT_EQ(Locale("").regionCode(), std::nullopt);
}

TEST(MacOSVersionDeathTest, DarkModeNeedsTheApplicationObject) {
    auto version = at("en_US");
    // The expected message is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(version->isDarkMode(),
                 "Fatal error: MacOSVersion -> isDarkMode\\(\\) needs the application object");
}

// The first entry decides: German in second place does not count, and an empty list gives false.
TEST(LocalizationManager, GermanOnlyWhenPreferredFirst) {
    EXPECT_TRUE(LocalizationManager({"de", "en"}).useGerman());
    EXPECT_FALSE(LocalizationManager({"en", "de"}).useGerman());
    EXPECT_FALSE(LocalizationManager({"fr"}).useGerman());
    EXPECT_FALSE(LocalizationManager(std::vector<std::string>{}).useGerman());
}

} // namespace
