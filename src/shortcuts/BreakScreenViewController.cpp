#include "shortcuts/BreakScreenViewController.h"

#include "platform/core/Log.h"
#include "shortcuts/ShortcutsApplicationDelegate.h"
#include "toolkit/LayoutConstraintMaker.h"
#include "toolkit/ViewConstraints.h"
#include "toolkit/Wall.h"

void BreakScreenViewController::build() {
    auto* wall = new Wall();
    ShortcutsApplicationDelegate* delegate = ShortcutsApplicationDelegate::sharedInstance();
    if (!delegate)
        fatal("the break screen has no application delegate to take the break content from");
    QWidget* content = delegate->mainContentView();
    if (!content)
        fatal("the application delegate has no break content view");
    // The content leaves wherever it was (an earlier wall too) and fills the new
    // wall edge to edge; the wall has no size of its own, so both always share
    // one frame.
    addView(wall, content, [](LayoutConstraintMaker& make) { make.fillContainer(); });
    content->show();
    // An earlier wall is released; one still inside an overlay stays there, empty,
    // until the overlay goes.
    if (QWidget* previous = view(); previous && !previous->parent())
        previous->deleteLater();
    setView(wall);
}
