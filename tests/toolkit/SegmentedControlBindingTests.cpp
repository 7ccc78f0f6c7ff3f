/*
 * Checks that a segmented control and an enum variable stay in step through a binding, whichever
 * order the segments are added in. A configurator hands title and value pairs to the binding,
 * activation shows the variable's value, and from then on a choice writes the variable and a write
 * moves the selection, until the binding is unbound. The last tests use the control alone: it
 * reports a plain index and refuses to be loaded from an archive.
 */
#include "toolkit/EnumSegmentedControlConfigurator.h"
#include "toolkit/SegmentedControlBrick.h"
#include "toolkit/SegmentedControlBrickBinding.h"

#include "foundation/StraightReadWriteVariable.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The values 5 and 7 differ from the segment indexes 0 and 1, so mistaking an index for an enum
// value would fail the test.
enum class Side { left = 5, right = 7 };

class SegmentsInOrder : public EnumSegmentedControlConfigurator<Side> {
public:
    explicit SegmentsInOrder(std::vector<std::pair<const char*, Side>> segments)
        : m_segments(std::move(segments)) {}
    void configure(SegmentedControlBrickBinding<Side>& binding) override {
        for (const auto& [title, value] : m_segments)
            binding.addItem(title, value);
    }

private:
    std::vector<std::pair<const char*, Side>> m_segments;
};

struct OrderCase {
    std::vector<std::pair<const char*, Side>> segments;
    // Index at which Side::left ends up, 0 or 1; with two segments the other side is at 1 -
    // leftSegment.
    int leftSegment;
};

class SegmentedControlBindingTest : public testing::TestWithParam<OrderCase> {};

TEST_P(SegmentedControlBindingTest, ChoicesAreReadBackThroughTheTagsInAnyOrder) {
    SegmentedControlBrick brick;
    int reported = 0;
    brick.selectionChangedFunction = [&](int) { ++reported; }; // replaced by the binding
    auto variable = StraightReadWriteVariable<Side>::create(Side::left);
    auto binding = brick.bind<Side>(variable);
    SegmentsInOrder segments(GetParam().segments);
    binding->configure(segments);
    ASSERT_EQ(brick.segmentCount(), 2);
    binding->activate();
    const int left = GetParam().leftSegment;
    const int right = 1 - left;
    EXPECT_EQ(brick.indexOfSelectedItem(), left);

    brick.setCurrentIndex(right); // the user's choice
    EXPECT_EQ(variable->value(), Side::right);
    variable->setValue(Side::left);
    EXPECT_EQ(brick.indexOfSelectedItem(), left);
    EXPECT_EQ(reported, 0);

    // Once unbound, choosing the right segment leaves the variable at left, and addItem() adds no
    // third segment.
    binding->unbind();
    brick.setCurrentIndex(right);
    EXPECT_EQ(variable->value(), Side::left);
    binding->addItem("more", Side::left);
    EXPECT_EQ(brick.segmentCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Orders, SegmentedControlBindingTest,
                         testing::Values(OrderCase{{{"Left", Side::left}, {"Right", Side::right}}, 0},
                                         OrderCase{{{"Right", Side::right}, {"Left", Side::left}}, 1}));

TEST(SegmentedControlBrickTest, WithoutABindingAChoiceReportsTheIndex) {
    SegmentedControlBrick brick;
    brick.setSegmentCount(3);
    std::vector<int> indexes;
    brick.selectionChangedFunction = [&](int index) { indexes.push_back(index); };
    brick.setCurrentIndex(2);
    EXPECT_EQ(indexes, std::vector<int>{2});
    EXPECT_EQ(brick.segmentStyle(), 5);
}

TEST(SegmentedControlBrickDeathTest, LoadingFromAnArchiveStopsTheProgram) {
    EXPECT_DEATH(SegmentedControlBrick::initWithCoder(), "Fatal error");
}

} // namespace
