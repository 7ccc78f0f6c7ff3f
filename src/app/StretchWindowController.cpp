/*
 * Connects the break content's pages and buttons to the collections and the state machine. The
 * show methods ask a collection for an item and display it, leaving the present one in place when
 * there is none. Button clicks go the other way, as commands up the responder chain. The
 * controller also lends the content view to its own window and gives it back when that window
 * hides. The outlets have to be set before awakeFromNib, which wires up those it finds.
 */
#include "app/StretchWindowController.h"

#include "app/BreakContentView.h"
#include "app/StretchCollectionManager.h"
#include "app/StretchWindow.h"
#include "app/TipCollectionManager.h"
#include "platform/core/Image.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/TipView.h"

#include <QLabel>
#include <QPushButton>

void StretchWindowController::awakeFromNib() {
    // This hook is what ends a loan: whichever way the window is hidden, contentWindowHidden runs.
    if (window)
        window->onHidden = [this] { contentWindowHidden(); };
    if (contentView) {
        TipView* web = contentView->webView();
        web->setDefaultFontSize(16);
        web->setDrawsBackground(false);
        web->setReadOnly(true);
        // The lambdas hold a bare this, so the controller has to outlive the buttons.
        QObject::connect(contentView->previousButton(), &QPushButton::clicked,
                         [this] { tryToPerform(Selector("previous:"), this); });
        QObject::connect(contentView->nextButton(), &QPushButton::clicked,
                         [this] { tryToPerform(Selector("next:"), this); });
        // The Break menu's command of the same name.
        QObject::connect(contentView->endBreakButton(), &QPushButton::clicked,
                         [this] { tryToPerform(Selector("endBreakNow:"), this); });
    }
    // Commands that this controller does not handle itself pass on to the state machine from here.
    setNextResponder(stateMachine);
}

void StretchWindowController::showStretchesTab() {
    if (contentView)
        contentView->selectTabViewItemWithIdentifier("Stretches");
}

void StretchWindowController::showTipsTab() {
    if (contentView)
        contentView->selectTabViewItemWithIdentifier("Tips");
}

void StretchWindowController::showTakingBreakTab() {
    if (contentView)
        contentView->selectTabViewItemWithIdentifier("TakingBreak");
}

void StretchWindowController::showNextStretch() {
    if (!stretchCollectionManager)
        return;
    if (auto item = stretchCollectionManager->nextItem())
        showStretch(*item);
}

void StretchWindowController::showPreviousStretch() {
    if (!stretchCollectionManager)
        return;
    if (auto item = stretchCollectionManager->previousItem())
        showStretch(*item);
}

void StretchWindowController::showNextTip() {
    if (!tipCollectionManager)
        return;
    if (auto item = tipCollectionManager->nextItem())
        showTip(*item);
}

void StretchWindowController::showPreviousTip() {
    if (!tipCollectionManager)
        return;
    if (auto item = tipCollectionManager->previousItem())
        showTip(*item);
}

void StretchWindowController::showStretch(const std::string& imageName) {
    // Recorded before the check for a view, so currentStretchImage is right even without one.
    m_currentStretchImage = imageName;
    if (!contentView)
        return;
    QPixmap image = ImageRenderer::shared().pixmap(Image::named(imageName));
    QLabel* view = contentView->stretchImageView();
    // Shrinks only: an image that already fits keeps its size, and a larger one is fitted whole
    // with its proportions kept.
    if (!image.isNull() && (image.width() > view->width() || image.height() > view->height()))
        image = image.scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    view->setPixmap(image);
}

void StretchWindowController::showTip(const std::string& url) {
    m_currentTipUrl = url;
    if (contentView)
        contentView->webView()->load(url);
}

void StretchWindowController::hideWindow(Object*) {
    if (window)
        window->orderOut(nullptr);
}

void StretchWindowController::showWindow(Object*) {
    if (!window)
        return;
    // True when the content sits in another top-level window or in none. Content already in this
    // window is just brought to the front, with no new loan.
    if (contentView && contentView->window() != window) {
        // On the break screen during a break: it stays there.
        if (contentView->isVisible())
            return;
        contentView->setParent(window);
        contentView->setGeometry(window->rect());
        // Qt hides a widget when it gets a new parent, so it has to be shown again explicitly.
        contentView->show();
        m_contentOnLoan = true;
    }
    window->makeKeyAndOrderFront(nullptr);
}

void StretchWindowController::contentWindowHidden() {
    if (!m_contentOnLoan)
        return;
    // Cleared before the callback, so another hide during the hand-back does not return the
    // content twice.
    m_contentOnLoan = false;
    if (returnContent)
        returnContent();
}
