/*
 * Keeps a release, a locale and a dark-mode test in one object; the static queries ask a shared
 * instance made on first use. A change of appearance travels from DesktopAppearance::onChange
 * through a weak pointer to internalDarkModeHasChanged(), which reads the appearance after a delay
 * and passes it to the listeners. Most region queries compare the locale's region code with fixed
 * lists. Objects must be owned by a shared_ptr, because the change handler calls
 * shared_from_this().
 */
#include "foundation/MacOSVersion.h"

#include "foundation/DesktopAppearance.h"
#include "platform/core/Log.h"
#include "platform/core/TickPath.h"
#include "platform/qt/MainQueue.h"

#include <QCoreApplication>
#include <QThread>

MacOSVersion::MacOSVersion(OperatingSystemVersion version, Locale locale, std::function<bool()> isDark)
    : m_currentVersion(macOSVersionTypeFor(version.majorVersion, version.minorVersion))
    , m_internalCurrentLocale(std::move(locale))
    , m_isDark(std::move(isDark)) {}

std::shared_ptr<MacOSVersion> MacOSVersion::create(OperatingSystemVersion version, Locale locale,
                                                   std::function<bool()> isDark) {
    // std::make_shared cannot reach the protected constructor, hence the plain new.
    return std::shared_ptr<MacOSVersion>(new MacOSVersion(version, std::move(locale), std::move(isDark)));
}

OSTREL_TICK_PATH MacOSVersion& MacOSVersion::singleton() {
    // Made once and kept for the whole run, like the appearance it watches.
    static std::shared_ptr<MacOSVersion> shared = [] {
        // The first call decides for the whole run: without an application object the shared
        // instance watches no appearance and its test answers false. Create the application first
        // where the appearance matters.
        if (!QCoreApplication::instance())
            return create(systemVersion(), Locale::current(), [] { return false; });
        std::shared_ptr<MacOSVersion> object;
        MainQueue::sync([&] {
            // Never deleted, because the shared object's test keeps a reference to it.
            static DesktopAppearance* appearance = new DesktopAppearance();
            object = createForDesktop(*appearance, Locale::current());
        });
        return object;
    }();
    return *shared;
}

std::shared_ptr<MacOSVersion> MacOSVersion::createForDesktop(DesktopAppearance& appearance, Locale locale) {
    // The test holds a plain reference, so the appearance must outlive the object.
    auto object = create(systemVersion(), std::move(locale), [&appearance] { return appearance.isDark(); });
    std::weak_ptr<MacOSVersion> weak = object;
    // The weak pointer lets the object die before the appearance; a change then does nothing.
    // Assigning the handler replaces an earlier one, so an appearance reports only to the object
    // last made for it.
    appearance.onChange = [weak] {
        if (auto strong = weak.lock())
            strong->internalDarkModeHasChanged();
    };
    return object;
}

MacOSVersion::OperatingSystemVersion MacOSVersion::systemVersion() {
    return {11, 0, 0};
}

OSTREL_TICK_PATH bool MacOSVersion::isDarkMode() const {
    if (!QCoreApplication::instance())
        fatal("MacOSVersion -> isDarkMode() needs the application object");
    // The test runs directly on the main thread, while other threads wait for the queue. That wait
    // also keeps the captured local `dark` valid until it has been written.
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return m_isDark();
    bool dark = false;
    MainQueue::sync([&] { dark = m_isDark(); });
    return dark;
}

void MacOSVersion::internalDarkModeHasChanged() {
    // Each change schedules its own report; the block keeps the object alive.
    auto self = shared_from_this();
    MainQueue::after(0.5, [self] {
        // Read when the delay ends, not when the change came: two changes in quick succession give
        // two reports, which may carry the same value.
        const bool dark = self->isDarkMode();
        // Walks a copy, since a listener may add another while it is being called and so
        // reallocate the vector. The newcomer is first told by a later report.
        const auto listeners = self->m_darkModeChangeListeners;
        for (const auto& listener : listeners) {
            if (listener.reference)
                listener.reference(dark);
        }
    });
}

// Stays silent until the next report. Entries are never removed, so whatever the listener captures
// lives as long as this object.
void MacOSVersion::addDarkModeListenerCold(std::function<void(bool)> listener) {
    m_darkModeChangeListeners.push_back({std::move(listener)});
}

void MacOSVersion::addDarkModeListenerHot(std::function<void(bool)> listener) {
    // Calls the listener at once, on the caller's thread, before storing it. It must not be empty:
    // calling an empty std::function throws, whereas the later reports skip empty entries.
    listener(isDarkMode());
    m_darkModeChangeListeners.push_back({std::move(listener)});
}

Locale MacOSVersion::locale() {
    return singleton().m_internalCurrentLocale;
}

// Alters the shared object, so the new locale stays in force for later queries until it is set
// again.
void MacOSVersion::changeLocaleForTesting(Locale testingLocale) {
    singleton().m_internalCurrentLocale = std::move(testingLocale);
}

// Relies on the enum's raw order: 11.0 is bigSur (16), so catalina (15) answers true and monterey
// (17) false.
bool MacOSVersion::isLaterOrEqualThan(MacOSVersionType release) {
    return singleton().m_currentVersion >= release;
}

bool MacOSVersion::isVersion(MacOSVersionType release) {
    return singleton().m_currentVersion == release;
}

bool MacOSVersion::isEarlierThan(MacOSVersionType release) {
    return singleton().m_currentVersion < release;
}

bool MacOSVersion::isInUS() {
    return singleton().m_internalCurrentLocale.identifier() == "US";
}

bool MacOSVersion::regionIsOneOf(std::initializer_list<const char*> codes) const {
    // An identifier without a region, such as "en", matches no list. The comparison is exact,
    // which works with upper-case lists because regionCode() raises letters to upper case: "de_ch"
    // gives "CH".
    const auto region = m_internalCurrentLocale.regionCode();
    if (!region)
        return false;
    for (const char* code : codes) {
        if (*region == code)
            return true;
    }
    return false;
}

bool MacOSVersion::inEurope() const {
    return false;
}

// The region tests are not exclusive: "DE" is also in the list of inEuropeanUnion().
bool MacOSVersion::inGermanSpeakingWorld() const {
    return regionIsOneOf({"DE", "AT", "CH"});
}

bool MacOSVersion::inUK() const {
    return regionIsOneOf({"IO", "KY", "FK", "TT", "BS", "GG", "JE", "GB"});
}

bool MacOSVersion::inEuropeanUnion() const {
    return regionIsOneOf({"DE", "AX", "AL", "AD", "FR", "HU", "LV", "RU", "SI", "UA", "SE", "ES",
                          "IS", "GE", "BE", "DK", "LT", "IT", "IM", "SM", "BA", "RO", "SK", "BY",
                          "RS", "PT", "BG", "IE", "MC", "NO", "HR", "CY", "CZ", "LU", "ME", "NL",
                          "MD", "MT", "EE", "FI", "GI", "GR", "MK", "VA", "GL"});
}

bool MacOSVersion::inUS() const {
    return regionIsOneOf({"US"});
}

bool MacOSVersion::inCanada() const {
    return regionIsOneOf({"CA"});
}

bool MacOSVersion::inOceania() const {
    return regionIsOneOf({"NZ", "AU"});
}

bool MacOSVersion::inNorthAmerica() const {
    return inUS() || inCanada();
}

// An explicit list, not the complement of the other tests. A code missing from every list, such as
// "419" from "es_419", answers false here too.
bool MacOSVersion::inAllOtherCountries() const {
    return regionIsOneOf(
        {"PS", "SY", "BH", "EG", "IR", "IQ", "IL", "JO", "KW", "LB", "LY", "OM", "QA", "SA", "SS", "SD", "AE",
         "AW", "GY", "NI", "PA", "PY", "PE", "DZ", "AR", "BB", "BZ", "BO", "BR", "CL", "CO", "CR", "CU", "DM",
         "DO", "EC", "SV", "GD", "GP", "GT", "HT", "HN", "JM", "MQ", "MX", "MS", "PR", "VC", "SL", "TC", "UY",
         "VE", "AG", "AS", "BT", "BN", "CX", "CC", "KM", "GU", "HM", "YT", "NP", "SG", "LK", "TW", "TH", "VN",
         "PH", "BD", "KH", "CN", "HK", "IN", "ID", "JP", "KP", "KR", "KG", "LA", "LI", "MO", "MY", "MV", "MH",
         "BJ", "BQ", "BV", "BF", "BI", "CK", "CW", "DJ", "FO", "FJ", "GF", "PF", "TF", "GN", "GW", "KI", "LS",
         "MR", "MU", "FM", "MN", "NR", "NC", "NU", "MA", "MZ", "MM", "NA", "NF", "MP", "NE", "NG", "PW", "PG",
         "PN", "RE", "BL", "SH", "KN", "LC", "MF", "RW", "PM", "WS", "ST", "SC", "SX", "SB", "GS", "SR", "SN",
         "SJ", "SZ", "TJ", "SO", "ZA", "TL", "TG", "TK", "TO", "TZ", "TV", "VU", "VG", "VI", "WF", "TN", "AZ",
         "TM", "CV", "UG", "KZ", "PK", "TR", "UZ", "EH", "YE", "ZM", "ZW", "AF", "AO", "AI", "BW", "CM", "CF",
         "TD", "CG", "CD", "CI", "GQ", "ER", "ET", "GA", "GM", "GH", "KE", "LR", "MG", "MW", "ML"});
}
