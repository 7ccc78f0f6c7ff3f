/*
 * Decides which launch actions are due from a stored launch counter, first launch time and last
 * launch day. The constructor registers the defaults; doIt then takes the day count, runs the due
 * items in list order and writes the counter and day last. While the actions run, the counter
 * therefore still holds the number of earlier launches, and isFirstLaunch stays true throughout
 * the first one.
 */
#include "foundation/LaunchManager.h"

#include "platform/core/Log.h"

#include <cmath>
#include <limits>

namespace {

constexpr int64_t kLargestInt = std::numeric_limits<int64_t>::max();

// Joins the lambdas into one visitor for std::visit; a trigger kind without a matching lambda does
// not compile.
template<class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template<class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

LaunchManager::LaunchManager(std::string defaultsKeyRoot, std::vector<LaunchListItem> launchList,
                             DefaultsStorageAPI& defaultsStorageAPI, const DateProviderAPI& dateProviderAPI)
    : m_defaultsKeyRoot(std::move(defaultsKeyRoot))
    , m_launchList(std::move(launchList))
    , m_defaultsStorageAPI(defaultsStorageAPI)
    , m_dateProviderAPI(dateProviderAPI) {
    m_defaultsStorageAPI.registerDefault(int64_t(0), key("LaunchCounter"));
    m_defaultsStorageAPI.registerDefault(m_dateProviderAPI.currentTimeIntervalFromReferenceDate(),
                                         key("FirstLaunch"));
    // Differs from day 0, so an action due after 0 days can run at the first launch.
    m_defaultsStorageAPI.registerDefault(int64_t(-1), key("LastExecutedLaunchDay"));
}

bool LaunchManager::isFirstLaunch() const {
    return m_defaultsStorageAPI.getInteger(key("LaunchCounter")) == 0;
}

double LaunchManager::timeIntervalSinceFirstLaunch() const {
    return m_dateProviderAPI.currentTimeIntervalFromReferenceDate() -
           m_defaultsStorageAPI.getTimeInterval(key("FirstLaunch"));
}

void LaunchManager::doIt() {
    // Must come before the day count, so that the first launch counts from its own time.
    if (isFirstLaunch())
        m_defaultsStorageAPI.store(m_dateProviderAPI.currentTimeIntervalFromReferenceDate(),
                                   key("FirstLaunch"));

    // Rounds down: 36 hours give day 1, and a clock set back by an hour gives -1, not 0.
    const double days = std::floor(timeIntervalSinceFirstLaunch() / 60 / 60 / 24);
    // Converting NaN or a double outside the int64_t range is undefined, so the bounds sit just
    // inside that range.
    if (!std::isfinite(days) || days < -9.2e18 || days >= 9.2e18)
        fatal("LaunchManager -> the day count since the first launch is out of range");
    const int64_t day = int64_t(days);
    const int64_t lastDay = m_defaultsStorageAPI.getInteger(key("LastExecutedLaunchDay"));

    for (const auto& item : m_launchList) {
        const bool due =
            std::visit(Overloaded{
                           [&](const LaunchTrigger::AfterDays& t) {
                               if (t.days == kLargestInt)
                                   fatal("LaunchManager -> afterDays at the largest integer");
                               // The second test stops a repeat when the program starts again on
                               // the same day. With 3 days, launches on days 2 and 4 alone do not
                               // run the action.
                               return day == t.days && lastDay != day;
                           },
                           [&](const LaunchTrigger::AfterLaunches& t) {
                               // The counter is 0 during the first launch, so 2 means the third.
                               return m_defaultsStorageAPI.getInteger(key("LaunchCounter")) == t.launches;
                           },
                           [&](const LaunchTrigger::UntilDefaultsKeyIsSet& t) {
                               if (m_defaultsStorageAPI.defined(t.defaultsKey))
                                   return false;
                               // The key is set before the action runs, so a later item with the
                               // same key is no longer due in this pass.
                               m_defaultsStorageAPI.store(true, t.defaultsKey);
                               return true;
                           },
                           [&](const LaunchTrigger::FirstLaunch&) { return isFirstLaunch(); },
                           [&](const LaunchTrigger::EveryTime&) { return true; },
                       },
                       item.trigger.kind);
        if (due && item.function)
            item.function();
    }

    const int64_t counter = m_defaultsStorageAPI.getInteger(key("LaunchCounter"));
    if (counter == kLargestInt)
        fatal("LaunchManager -> the launch counter is at the largest integer");
    m_defaultsStorageAPI.store(counter + 1, key("LaunchCounter"));
    m_defaultsStorageAPI.store(day, key("LastExecutedLaunchDay"));
}
