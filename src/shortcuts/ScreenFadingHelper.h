#pragma once

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/qt/RunningApplication.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class NiblessViewController;
class Screen;
class Window;

// Makes the break screen: at fade-in a borderless overlay at the status level
// covers every display, the first display's overlay hosting the given view
// controller's view, centred at its own size and fading in over 5 s, and that
// overlay is made the active window, so the keyboard goes to the break content;
// at fade-out the overlays go and the application that had the front before
// gets it back.
//
// On x86-64 the displays themselves are faded towards black (1 s in, 0.5 s out)
// and the overlays are black. On 64-bit Arm there is no display fade: the
// overlays carry the given colour and fade in over 1.25 s, and go at once.
class ScreenFadingHelper : public Object {
public:
    static ScreenFadingHelper& sharedInstance();

    ScreenFadingHelper();
    ~ScreenFadingHelper() override;

    // The overlays of the last fade-ins, first display first; emptied by fade-out.
    virtual const std::vector<std::unique_ptr<Window>>& stayOnFullScreenWindows() const;
    virtual const std::vector<std::unique_ptr<Window>>& flashFullScreenWindows() const;
    virtual const std::optional<RunningApplication>& tempPreviousApp() const;

    // Shows the break screen. `alpha` is the overlays' opacity and the opacity
    // the fade-ins end at; `color` is used by the Arm build only.
    virtual void fadeAllScreensToBlack(NiblessViewController& viewController, const Color& color,
                                       double alpha);
    // A brief flash of every display; nothing in the program calls it.
    virtual void quickFadeAllScreens(const Color& color, float blendFraction, double duration);
    // Removes the break screen.
    virtual void fadeAllScreensBackToNormal();

    // The desktop, replaceable so tests can stand in for other applications.
    std::function<bool()> isApplicationActive;
    std::function<void()> activateThisApplication;
    std::function<std::optional<RunningApplication>()> frontmostApplication;
    std::function<void(const RunningApplication&)> activateApplication;

    static constexpr const char* doNotGoToStatusItemModeKey =
        "ScreenFadingHelper.DebuggingKeys.doNotGoToStatusItemMode";
    static constexpr double hostedViewFadeSeconds = 5.0;
    static constexpr double armOverlayFadeSeconds = 1.25;

private:
    std::unique_ptr<Window> makeOverlay(const Screen& screen, bool blackBackground) const;
    static void hostView(Window& overlay, QWidget* view);
    static void animateOpacity(QWidget* view, double alpha, double seconds);
    void recordPreviousApplication();
    void activateBreakScreen();
    void removeOverlays();

    std::vector<std::unique_ptr<Window>> m_stayOnFullScreenWindows;
    std::vector<std::unique_ptr<Window>> m_flashFullScreenWindows;
    std::optional<RunningApplication> m_tempPreviousApp;
    // The hosted view stays its view controller's: it is taken out of an overlay
    // before the overlay goes.
    QPointer<QWidget> m_hostedView;
};
