#pragma once

#include "engine/BreakContent.h"
#include "platform/core/Responder.h"

#include <functional>
#include <string>

class BreakContentView;
class StretchCollectionManager;
class StretchWindow;
class TipCollectionManager;

// Drives the break content for the break state: selects the page and shows
// the next or previous stretch image and tip page. Commands from the content
// (the Previous, Next and End Break buttons) travel on to the state machine.
class StretchWindowController : public Responder, public BreakContent {
public:
    StretchWindowController() = default;

    // Outlets, set by the main interface.
    BreakContentView* contentView = nullptr;
    StretchWindow* window = nullptr;
    Responder* stateMachine = nullptr;
    StretchCollectionManager* stretchCollectionManager = nullptr;
    TipCollectionManager* tipCollectionManager = nullptr;

    void awakeFromNib();

    void showStretchesTab() override;
    void showTipsTab() override;
    void showTakingBreakTab() override;
    void showNextStretch() override;
    void showPreviousStretch() override;
    void showNextTip() override;
    void showPreviousTip() override;
    void hideWindow(Object* sender = nullptr);
    // Shows the window with the break content in it; content that the break
    // screen holds is lent to the window until it closes, then handed back.
    void showWindow(Object* sender = nullptr);
    bool hasContentOnLoan() const { return m_contentOnLoan; }
    // Hands lent content back to the break screen (set by the main interface).
    std::function<void()> returnContent;

    void windowDidBecomeMain() {}
    void windowDidExpose() {}
    void windowDidResignMain() {}

    // The bundle image name of the stretch shown last, and the tip page's address.
    const std::string& currentStretchImage() const { return m_currentStretchImage; }
    const std::string& currentTipUrl() const { return m_currentTipUrl; }

private:
    void showStretch(const std::string& imageName);
    void showTip(const std::string& url);

    void contentWindowHidden();

    std::string m_currentStretchImage;
    std::string m_currentTipUrl;
    bool m_contentOnLoan = false;
};
