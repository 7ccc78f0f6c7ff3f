/*
 * Connects an Updater to the user defaults and makes its version decisions. awakeFromNib() has to
 * come first: until it has made the updater, checks and interval changes are dropped. A changed
 * interval default travels through the observer to the updater, with observation suspended during
 * the hand-over. Feed items are filtered by standardCompareVersion() against the system version
 * and then ranked by compareVersion(); the two follow different ordering rules, so they are not
 * interchangeable.
 */
#include "app/SoftwareUpdater.h"

#include "app/Updater.h"
#include "engine/PsLog.h"
#include "foundation/MacOSVersion.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"

#include <cctype>

namespace {

bool isDigit(char c) {
    // std::isdigit is undefined for negative values other than EOF, and a plain char may be
    // negative for non-ASCII bytes, hence the cast.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Two runs of digits by value, without converting (they may be long).
int compareDigitRuns(std::string_view a, std::string_view b) {
    // Leading zeros are dropped but one digit is kept, so "000" becomes "0". After that the longer
    // run is the larger number, and runs of equal length compare as text. For "007" and "12" the
    // first shrinks to "7", which is shorter, so the answer is -1.
    while (a.size() > 1 && a.front() == '0')
        a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0')
        b.remove_prefix(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Character by character, with runs of digits compared by their value.
int numericCompare(std::string_view a, std::string_view b) {
    // Each string needs its own position, because equal runs can differ in length, as "01" and "1"
    // do. For "1.10" and "1.9" the first two steps are equal, then 10 beats 9 and the answer is 1.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            size_t endA = i, endB = j;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            if (int order = compareDigitRuns(a.substr(i, endA - i), b.substr(j, endB - j)))
                return order;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // With everything equal so far, the string that has characters left is the greater: "1.0"
    // comes before "1.0.1".
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

std::vector<std::string> components(const std::string& version) {
    // Starting with one empty part keeps back() valid and gives even an empty version a component.
    // The separators are dropped, so "1.2b3" yields "1", "2", "3" and no longer shows that it was
    // a prerelease; callers have to ask the full string for that.
    std::vector<std::string> parts(1);
    for (char c : version) {
        if (c == '.' || c == '_' || c == 'a' || c == 'b')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text = "(";
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? ", " : "") + parts[i];
    return text + ")";
}

bool isPrerelease(const std::string& version) {
    return version.find_first_of("ab") != std::string::npos;
}

} // namespace

SoftwareUpdater::SoftwareUpdater(Defaults* defaults, const Clock* clock, TimerScheduler* timers)
    : m_defaults(defaults)
    , m_clock(clock)
    , m_timers(timers) {
    addCommand(Selector("checkForUpdates:"), [this](Object* sender) { checkForUpdates(sender); });
}

SoftwareUpdater::~SoftwareUpdater() {
    // The observer's callback captures this, so it must be removed before the object goes away.
    if (m_observing)
        defaults().removeObserver(m_intervalObserver);
}

Defaults& SoftwareUpdater::defaults() const {
    return m_defaults ? *m_defaults : Defaults::standard();
}

void SoftwareUpdater::awakeFromNib() {
    m_updater = std::make_unique<Updater>(&defaults(), m_clock, m_timers);
    m_updater->delegate = this;
    // The stored interval is handed over before observing starts, so this first hand-over does not
    // go through checkIntervalChanged().
    m_updater->setUpdateCheckInterval(defaults().real(checkIntervalKey));
    observeCheckInterval();
}

void SoftwareUpdater::observeCheckInterval() {
    m_intervalObserver = defaults().observe(checkIntervalKey, [this] { checkIntervalChanged(); });
    m_observing = true;
}

void SoftwareUpdater::checkIntervalChanged() {
    const double seconds = defaults().real(checkIntervalKey);
    // The observer is off while the updater takes the new interval, so a write to the same default
    // in the meantime cannot call this method again. The flag is cleared with it, which keeps the
    // destructor from removing the same observer twice.
    defaults().removeObserver(m_intervalObserver);
    m_observing = false;
    setUpdateCheckInterval(seconds);
    observeCheckInterval();
}

void SoftwareUpdater::checkForUpdates(Object* sender) {
    if (m_updater)
        m_updater->checkForUpdates(sender);
}

void SoftwareUpdater::setUpdateCheckInterval(double seconds) {
    if (m_updater)
        m_updater->setUpdateCheckInterval(seconds);
}

std::optional<UpdateFeedItem> SoftwareUpdater::bestValidUpdate(const std::vector<UpdateFeedItem>& feed) {
    // These pointers refer into the feed, which stays unchanged during the call; the winner is
    // copied on return.
    std::vector<const UpdateFeedItem*> supported;
    for (const auto& item : feed) {
        ps_log("update feed item version: %@ minimum system version: %@", item.version,
               item.minimumSystemVersion);
        if (hostSupportsItem(item))
            supported.push_back(&item);
    }
    const UpdateFeedItem* best = nullptr;
    // Only a strictly newer version replaces the best one, so among equal versions the earliest in
    // the feed wins.
    for (const UpdateFeedItem* item : supported)
        if (!best || compareVersion(item->version, best->version) == 1)
            best = item;
    return best ? std::optional<UpdateFeedItem>(*best) : std::nullopt;
}

bool SoftwareUpdater::hostSupportsItem(const UpdateFeedItem& item) const {
    if (item.minimumSystemVersion.empty())
        return true;
    // Anything but "minimum is newer" passes. A minimum of "10.13" against a system "10.13.0"
    // compares as -1, because the longer version continues with a dot, and the item is accepted.
    return standardCompareVersion(item.minimumSystemVersion, systemVersion) != 1;
}

int SoftwareUpdater::compareVersion(const std::string& a, const std::string& b) {
    const auto partsA = components(a);
    const auto partsB = components(b);
    logMessage("compareVersion: " + a + " to " + b);
    logMessage("components of " + a + ": " + joined(partsA));
    logMessage("components of " + b + ": " + joined(partsB));

    // A version of one component reads as if its second were 0.
    auto part = [](const std::vector<std::string>& parts, size_t index) {
        return index < parts.size() ? parts[index] : std::string("0");
    };
    for (size_t index = 0; index < 2; ++index)
        if (int order = numericCompare(part(partsA, index), part(partsB, index)))
            return order;

    // Reached only when the first two components are equal. For "1.2b3" and "1.2" both give 1 and
    // 2, but only the first is a prerelease, so the answer is -1.
    const bool prereleaseA = isPrerelease(a);
    const bool prereleaseB = isPrerelease(b);
    if (!prereleaseA && !prereleaseB) {
        // Two releases: the further components decide; the same version is no newer.
        for (size_t index = 2; index < std::max(partsA.size(), partsB.size()); ++index)
            if (int order = numericCompare(part(partsA, index), part(partsB, index)))
                return order;
        return 0;
    }
    if (!prereleaseA)
        return 1;
    if (!prereleaseB)
        return -1;
    // Two prereleases are compared as whole strings because the components have lost their
    // letters: "1.2a5" comes before "1.2b1" since 'a' sorts below 'b', whatever the numbers behind
    // them.
    return numericCompare(a, b);
}

int SoftwareUpdater::typeOfCharacter(const std::string& character) {
    if (character == ".")
        return 2;
    if (!character.empty() && isDigit(character.front()))
        return 0;
    return 1;
}

std::vector<std::string> SoftwareUpdater::splitVersionString(const std::string& version) {
    std::vector<std::string> parts;
    if (version.empty())
        return parts;
    // A new part starts wherever the character type changes, and also after every dot, so that
    // dots never merge. "1.0b12" becomes "1", ".", "0", "b", "12", and "1..2" keeps two separate
    // dots.
    std::string current(1, version.front());
    int previousType = typeOfCharacter(current);
    for (size_t i = 1; i < version.size(); ++i) {
        const std::string character(1, version[i]);
        const int type = typeOfCharacter(character);
        if (previousType == 2 || type != previousType) {
            parts.push_back(current);
            current = character;
        } else {
            current += character;
        }
        previousType = type;
    }
    parts.push_back(current);
    return parts;
}

int SoftwareUpdater::standardCompareVersion(const std::string& a, const std::string& b) {
    const auto partsA = splitVersionString(a);
    const auto partsB = splitVersionString(b);
    const size_t common = std::min(partsA.size(), partsB.size());
    for (size_t i = 0; i < common; ++i) {
        const int typeA = typeOfCharacter(partsA[i]);
        const int typeB = typeOfCharacter(partsB[i]);
        // Parts of different kinds rank number over dot over anything else. In "1.0.1" against
        // "1.0b1" the fourth parts are "." and "b", so the first version is newer.
        if (typeA != typeB) {
            if (typeA == 0)
                return 1;
            if (typeB == 0)
                return -1;
            return typeA == 2 ? 1 : -1;
        }
        // Two dots match neither branch and count as equal.
        if (typeA == 1) {
            const int order = partsA[i].compare(partsB[i]);
            if (order != 0)
                return order < 0 ? -1 : 1;
        } else if (typeA == 0) {
            if (int order = compareDigitRuns(partsA[i], partsB[i]))
                return order;
        }
    }
    if (partsA.size() == partsB.size())
        return 0;
    // The index common is the first surplus part of the longer version. If it is neither digit nor
    // dot, the longer one is older, as "1.0b1" is to "1.0"; otherwise it is newer, as "1.0.1" is
    // to "1.0".
    if (partsA.size() > partsB.size())
        return typeOfCharacter(partsA[common]) == 1 ? -1 : 1;
    return typeOfCharacter(partsB[common]) == 1 ? 1 : -1;
}

SoftwareUpdater::OperatingSystemVersion SoftwareUpdater::operatingSystemVersion() {
    const auto version = MacOSVersion::systemVersion();
    return {version.majorVersion, version.minorVersion, version.patchVersion};
}

std::string SoftwareUpdater::systemVersionString() {
    const auto version = operatingSystemVersion();
    return std::to_string(version.majorVersion) + "." + std::to_string(version.minorVersion) + "." +
           std::to_string(version.patchVersion);
}

bool SoftwareUpdater::isOperatingSystemAtLeastVersion(const OperatingSystemVersion& wanted) {
    // A lower field counts only when the higher ones are equal: 11.0 satisfies a wanted 10.15
    // although its minor number is smaller.
    const auto running = operatingSystemVersion();
    if (running.majorVersion != wanted.majorVersion)
        return running.majorVersion > wanted.majorVersion;
    if (running.minorVersion != wanted.minorVersion)
        return running.minorVersion > wanted.minorVersion;
    return running.patchVersion >= wanted.patchVersion;
}
