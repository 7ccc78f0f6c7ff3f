#pragma once

#include "toolkit/BrickType.h"

#include <QTabBar>

#include <functional>
#include <memory>
#include <string>

template<class T>
class SegmentedControlBrickBinding;

// A row of segments, one of which is selected, reporting every change of
// selection through a closure.
class SegmentedControlBrick : public QTabBar, public BrickType {
    Q_OBJECT
public:
    explicit SegmentedControlBrick(QWidget* parent = nullptr);

    // Segmented controls are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // Called with the index of the selected segment on every change of selection.
    std::function<void(int)> selectionChangedFunction;

    int segmentCount() const { return count(); }
    void setSegmentCount(int count);
    std::string label(int segment) const;
    void setLabel(const std::string& label, int segment);
    int indexOfSelectedItem() const { return currentIndex(); }
    // The integer tag of a segment (0 when none was set).
    int tag(int segment) const;
    void setTag(int tag, int segment);
    // Selects the first segment with the tag, without reporting it as a
    // choice; answers whether there was one (else nothing changes).
    bool selectSegmentWithTag(int tag);

    // The change of selection: hands `selectionChangedFunction` the selected index.
    void selectionChangedCallBack();

    // A binding of this brick and the enumeration variable, not yet active
    // (defined with SegmentedControlBrickBinding).
    template<class T, class Variable>
    std::shared_ptr<SegmentedControlBrickBinding<T>> bind(std::shared_ptr<Variable> variable);

    int segmentStyle() const { return m_segmentStyle; }
    void setSegmentStyle(int style) { m_segmentStyle = style; }

    // Control size only.
    SegmentedControlBrick& small() override;
    SegmentedControlBrick& mini() override;

private:
    int m_segmentStyle = 5;
    bool m_settingUp = false;
};
