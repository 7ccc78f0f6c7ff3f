#include "toolkit/SegmentedControlBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/layout/LayoutView.h"

SegmentedControlBrick::SegmentedControlBrick(QWidget* parent)
    : QTabBar(parent) {
    setGeometry(0, 0, 0, 0);
    setDrawBase(false);
    setExpanding(false);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    connect(this, &QTabBar::currentChanged, this, &SegmentedControlBrick::selectionChanged);
}

void SegmentedControlBrick::setSegmentCount(int newCount) {
    // Adding or removing segments is not a selection by the user.
    m_settingUp = true;
    while (count() < newCount)
        addTab(QString());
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

void SegmentedControlBrick::selectionChanged() {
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
