/*
 * Presents a tab bar as a segmented control with integer tags. Qt's currentChanged signal leads to
 * selectionChangedCallBack, which passes the index to the closure. Changes made by setSegmentCount
 * and selectSegmentWithTag raise m_settingUp meanwhile, so the closure stays silent.
 */
#include "toolkit/SegmentedControlBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

#include <QVariant>

SegmentedControlBrick::SegmentedControlBrick(QWidget* parent)
    : QTabBar(parent) {
    setGeometry(0, 0, 0, 0);
    setDrawBase(false);
    setExpanding(false);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    connect(this, &QTabBar::currentChanged, this, &SegmentedControlBrick::selectionChangedCallBack);
}

void SegmentedControlBrick::initWithCoder() {
    fatal("");
}

void SegmentedControlBrick::setSegmentCount(int newCount) {
    // Adding or removing segments is not a selection by the user.
    m_settingUp = true;
    // Qt makes the first tab added to an empty bar current and signals it, hence the flag around
    // both loops.
    while (count() < newCount)
        addTab(QString());
    // Removes from the end, so remaining segments keep index, label and tag: going from 5 to 3
    // drops index 4, then 3. A negative count stops at zero.
    while (count() > newCount && count() > 0)
        removeTab(count() - 1);
    m_settingUp = false;
}

std::string SegmentedControlBrick::label(int segment) const {
    return tabText(segment).toStdString();
}

void SegmentedControlBrick::setLabel(const std::string& label, int segment) {
    setTabText(segment, QString::fromStdString(label));
}

int SegmentedControlBrick::tag(int segment) const {
    return tabData(segment).toInt();
}

void SegmentedControlBrick::setTag(int tag, int segment) {
    setTabData(segment, tag);
}

bool SegmentedControlBrick::selectSegmentWithTag(int tag) {
    for (int segment = 0; segment < count(); ++segment) {
        // An untagged segment reads as 0, so a search for 0 may select it.
        if (this->tag(segment) == tag) {
            m_settingUp = true;
            setCurrentIndex(segment);
            // The signal arrives during setCurrentIndex, so the flag can drop right after it.
            m_settingUp = false;
            return true;
        }
    }
    return false;
}

void SegmentedControlBrick::selectionChangedCallBack() {
    if (!m_settingUp && selectionChangedFunction)
        selectionChangedFunction(indexOfSelectedItem());
}

SegmentedControlBrick& SegmentedControlBrick::small() {
    setControlSize(this, ControlSize::small);
    return *this;
}

SegmentedControlBrick& SegmentedControlBrick::mini() {
    setControlSize(this, ControlSize::mini);
    return *this;
}
