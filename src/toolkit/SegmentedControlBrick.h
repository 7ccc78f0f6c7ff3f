#pragma once

#include "toolkit/BrickType.h"

#include <QTabBar>

#include <functional>
#include <string>

// A row of segments, one of which is selected, reporting every change of
// selection through a closure.
class SegmentedControlBrick : public QTabBar, public BrickType {
    Q_OBJECT
public:
    explicit SegmentedControlBrick(QWidget* parent = nullptr);

    // Called with the index of the selected segment on every change of selection.
    std::function<void(int)> selectionChangedFunction;

    int segmentCount() const { return count(); }
    void setSegmentCount(int count);
    std::string label(int segment) const;
    void setLabel(const std::string& label, int segment);
    int indexOfSelectedItem() const { return currentIndex(); }

    int segmentStyle() const { return m_segmentStyle; }
    void setSegmentStyle(int style) { m_segmentStyle = style; }

    // Control size only.
    SegmentedControlBrick& small() override;
    SegmentedControlBrick& mini() override;

private:
    void selectionChanged();

    int m_segmentStyle = 5;
    bool m_settingUp = false;
};
