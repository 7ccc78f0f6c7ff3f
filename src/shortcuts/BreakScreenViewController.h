#pragma once

#include <QPointer>
#include <QWidget>

// The break screen's view controller: its view is a wall filled by the
// application's break content view. The view is made by build(), which the
// break-screen manager runs when it prepares the break screen; loadView() does
// nothing, so before build() there is no view.
class BreakScreenViewController {
public:
    // With delayedBuild false, build() runs at once.
    explicit BreakScreenViewController(bool delayedBuild = false);
    virtual ~BreakScreenViewController();

    virtual void build();
    virtual void loadView() {}

    QWidget* view() const { return m_view; }
    // Takes the view; a view replaced by another is released.
    void setView(QWidget* view);

    bool delayedBuild() const { return m_delayedBuild; }

private:
    bool m_delayedBuild = false;
    QPointer<QWidget> m_view;
};
