#pragma once

#include "foundation/Locale.h"
#include "foundation/MacOSVersionType.h"

#include <functional>
#include <memory>
#include <vector>

class DesktopAppearance;

// The running system's release, whether the application shows the dark
// appearance (with listeners told after a theme change) and where the user's
// region lies. One shared object, `singleton()`; tests make their own.
class MacOSVersion : public std::enable_shared_from_this<MacOSVersion> {
public:
    struct OperatingSystemVersion {
        int majorVersion = 0;
        int minorVersion = 0;
        int patchVersion = 0;
    };

    // A dark-mode listener entry; an empty reference is skipped.
    struct WeakDarkModeListenerFuncReference {
        std::function<void(bool)> reference;
    };

    // The shared object: the system version this platform answers, the
    // user's locale and the desktop's appearance (the settings portal's colour
    // scheme, else the lightness of the palette), told of changes by the portal.
    static MacOSVersion& singleton();

    // Over the desktop's appearance, told of its changes.
    static std::shared_ptr<MacOSVersion> createForDesktop(DesktopAppearance& appearance, Locale locale);
    // `isDark` answers the appearance on the main thread.
    static std::shared_ptr<MacOSVersion> create(OperatingSystemVersion version, Locale locale,
                                                std::function<bool()> isDark);
    virtual ~MacOSVersion() = default;

    // The version this platform reports: 11.0, so behaviour gated on that
    // release or later is on.
    static OperatingSystemVersion systemVersion();

    MacOSVersionType currentVersion() const { return m_currentVersion; }

    // Worked out on the main thread (the caller waits when it is elsewhere).
    virtual bool isDarkMode() const;
    // The theme changed: 0.5 s later every listener hears the appearance then.
    virtual void internalDarkModeHasChanged();
    virtual void addDarkModeListenerCold(std::function<void(bool)> listener);
    virtual void addDarkModeListenerHot(std::function<void(bool)> listener);

    static Locale locale();
    static void changeLocaleForTesting(Locale testingLocale);
    const Locale& internalCurrentLocale() const { return m_internalCurrentLocale; }
    void setInternalCurrentLocale(Locale locale) { m_internalCurrentLocale = std::move(locale); }

    static bool isLaterOrEqualThan(MacOSVersionType release);
    static bool isVersion(MacOSVersionType release);
    static bool isEarlierThan(MacOSVersionType release);
    // Whether the whole locale identifier is "US".
    static bool isInUS();

    virtual bool inEurope() const;
    virtual bool inGermanSpeakingWorld() const;
    virtual bool inUK() const;
    virtual bool inEuropeanUnion() const;
    virtual bool inUS() const;
    virtual bool inCanada() const;
    virtual bool inOceania() const;
    virtual bool inNorthAmerica() const;
    virtual bool inAllOtherCountries() const;

protected:
    MacOSVersion(OperatingSystemVersion version, Locale locale, std::function<bool()> isDark);

private:
    bool regionIsOneOf(std::initializer_list<const char*> codes) const;

    const MacOSVersionType m_currentVersion;
    Locale m_internalCurrentLocale;
    std::vector<WeakDarkModeListenerFuncReference> m_darkModeChangeListeners;
    const std::function<bool()> m_isDark;
};
