/*
 * Checks the observable variables: in-memory ones, the erasers round them, and those derived from
 * others by a transform or a combination. A parameterised suite puts the same listener
 * expectations to a bare variable and to one and two layers of eraser, so a listener must not be
 * able to tell them apart. The later tests cover what is particular to a type: one source shared
 * by several erasers, raw writes that bypass listeners, the remembered report in the transforming
 * wrapper, and lifetimes. Most tests record calls in a log and compare the whole sequence, so
 * order and repetition count as much as values.
 */
#include "foundation/AnyReadOnlyVariable.h"
#include "foundation/AnyReadWriteVariable.h"
#include "foundation/CombinedVariable.h"
#include "foundation/RawRepresentableStraightVariable.h"
#include "foundation/StraightReadWriteVariable.h"
#include "foundation/StraightVariable.h"
#include "foundation/ValueTransformingVariableWrapper.h"
#include "support/TwoStateMode.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records every call of every listener as "name:value".
struct CallLog {
    // Filled in call order by all listeners that share the log, so one comparison also checks the
    // order between listeners.
    std::vector<std::string> calls;
    // The closure captures this, so the log must stay where it is and outlive the last
    // notification. The name is copied, so a temporary string may be passed.
    Listener<int> listener(const std::string& name) {
        return [this, name](const int& value) { calls.push_back(name + ":" + std::to_string(value)); };
    }
};

using Calls = std::vector<std::string>;

// The listener contract, run through each way of holding an in-memory variable.
struct Holder {
    // Becomes the suffix of the test name, so it must be unique among the holders and use only
    // characters that GoogleTest accepts there.
    const char* name;
    // Takes the concrete source and returns the variable under test, so a test can write through
    // the wrapper and still look at the source behind it.
    std::function<std::shared_ptr<ReadWriteVariableType<int>>(std::shared_ptr<StraightVariable<int>>)> wrap;
};

class ListenerContract : public testing::TestWithParam<Holder> {};

TEST_P(ListenerContract, HotAtOnceAndOnEveryChangeColdOnlyOnChangesInOrderAdded) {
    auto source = StraightVariable<int>::create(3);
    auto variable = GetParam().wrap(source);
    CallLog log;

    // The hot listener is called inside the add itself, with the current 3. The cold one added
    // next leaves no entry until a write happens.
    variable->addHotListener(log.listener("hot1"));
    EXPECT_EQ(log.calls, Calls{"hot1:3"});
    variable->addColdListener(log.listener("cold"));
    variable->addHotListener(log.listener("hot2"));
    EXPECT_EQ(log.calls, (Calls{"hot1:3", "hot2:3"}));

    log.calls.clear();
    // Hot and cold listeners are called interleaved, in the order they were added, and not grouped
    // by kind.
    variable->setValue(4);
    EXPECT_EQ(log.calls, (Calls{"hot1:4", "cold:4", "hot2:4"}));

    // Equal values are not filtered.
    log.calls.clear();
    variable->setValue(4);
    variable->setValue(4);
    EXPECT_EQ(log.calls, (Calls{"hot1:4", "cold:4", "hot2:4", "hot1:4", "cold:4", "hot2:4"}));
    // The writes went through the wrapper, so the source must hold the 4 as well.
    EXPECT_EQ(source->value(), 4);
}

TEST_P(ListenerContract, WriteInsideListenerIsNotifiedDepthFirst) {
    auto variable = GetParam().wrap(StraightVariable<int>::create(0));
    CallLog log;
    variable->addColdListener(log.listener("a"));
    // Writes back through the variable while it is still notifying. The test for 1 ends the
    // recursion, because the nested call arrives with 2.
    variable->addColdListener([&](const int& value) {
        log.calls.push_back("b:" + std::to_string(value));
        if (value == 1)
            variable->setValue(2);
    });
    variable->addColdListener(log.listener("c"));

    // c hears 1 last although the later write was 2: a listener is handed the value of the
    // notification it belongs to, not the newest one. Code that keeps the last value heard can
    // therefore end up behind the variable.
    variable->setValue(1);
    // The second write reaches everyone before the first goes on to c.
    EXPECT_EQ(log.calls, (Calls{"a:1", "b:1", "a:2", "b:2", "c:2", "c:1"}));
}

TEST_P(ListenerContract, ListenerAddedDuringNotificationHearsTheNextChange) {
    auto variable = GetParam().wrap(StraightVariable<int>::create(0));
    CallLog log;
    // Limits the addition to the first notification. Without it the second write would add another
    // listener.
    bool added = false;
    variable->addColdListener([&](const int&) {
        if (!added) {
            added = true;
            // The set of listeners grows while it is being gone through, so the notification must
            // neither trip over the growth nor call the newcomer for the change in progress.
            variable->addColdListener(log.listener("late"));
        }
    });
    variable->setValue(1);
    EXPECT_TRUE(log.calls.empty());
    variable->setValue(2);
    EXPECT_EQ(log.calls, Calls{"late:2"});
}

TEST_P(ListenerContract, InPlaceChangeWritesExactlyOnceAlsoWhenTheChangeThrows) {
    auto variable = GetParam().wrap(StraightVariable<int>::create(5));
    CallLog log;
    variable->addColdListener(log.listener("l"));

    // 5 + 2 gives 7, reported once after the function has finished and not for each step inside
    // it.
    variable->modifyValue([](int& value) { value += 2; });
    EXPECT_EQ(log.calls, Calls{"l:7"});

    log.calls.clear();
    // The value is already 9 when the exception leaves the function. There is no rollback: 9
    // stays, is reported once, and the exception still reaches the caller.
    EXPECT_THROW(variable->modifyValue([](int& value) {
        value = 9;
        throw std::runtime_error("change failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(log.calls, Calls{"l:9"});
    EXPECT_EQ(variable->value(), 9);
}

// Runs each of the four contract tests with each of the three holders, so a new way of holding a
// variable needs only another entry here.
INSTANTIATE_TEST_SUITE_P(
    Variables, ListenerContract,
    testing::Values(Holder{"Straight",
                           [](auto v) -> std::shared_ptr<ReadWriteVariableType<int>> { return v; }},
                    Holder{"Eraser",
                           [](auto v) -> std::shared_ptr<ReadWriteVariableType<int>> {
                               return AnyReadWriteVariable<int>::create(v);
                           }},
                    Holder{"EraserOfEraser",
                           [](auto v) -> std::shared_ptr<ReadWriteVariableType<int>> {
                               // The inner eraser serves as the source of the outer one, so reads,
                               // writes and listeners have to pass through two layers.
                               return AnyReadWriteVariable<int>::create(AnyReadWriteVariable<int>::create(v));
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StraightReadWriteVariable, KeepsTheListenerContractThroughBothNames) {
    auto variable = StraightReadWriteVariable<std::string>::create("a");
    std::vector<std::string> seen;
    variable->addHotListener([&](const std::string& v) { seen.push_back("hot:" + v); });
    variable->addColdListener([&](const std::string& v) { seen.push_back("cold:" + v); });
    // Both names work on one stored value, so each of the three writes yields exactly one hot and
    // one cold call, whichever name was used.
    variable->setWrappedValue("b");
    variable->setValue("c");
    variable->modifyWrappedValue([](std::string& v) { v += "!"; });
    EXPECT_EQ(seen,
              (std::vector<std::string>{"hot:a", "hot:b", "cold:b", "hot:c", "cold:c", "hot:c!", "cold:c!"}));
    EXPECT_EQ(variable->wrappedValue(), "c!");
    // Compares shared pointers, so the projected value must be this very object and not a new
    // wrapper round it.
    EXPECT_EQ(variable->projectedValue(), variable);
}

TEST(Erasers, ShareTheWrappedVariableAndKeepNoListenersOfTheirOwn) {
    auto source = StraightVariable<int>::create(1);
    auto first = AnyReadWriteVariable<int>::create(source);
    auto second = AnyReadWriteVariable<int>::create(source);
    AnyReadOnlyVariable<int> reader(source);
    CallLog log;
    source->addColdListener(log.listener("direct"));
    first->addColdListener(log.listener("first"));
    reader.addColdListener(log.listener("reader"));

    // All three listeners end up with the source, so a write through second, which has none of its
    // own, calls them in the order they were added across the different handles.
    second->setValue(8);
    EXPECT_EQ(first->value(), 8);
    EXPECT_EQ(reader.value(), 8);
    EXPECT_EQ(log.calls, (Calls{"direct:8", "first:8", "reader:8"}));

    // Listeners added through an eraser outlive it.
    first.reset();
    log.calls.clear();
    source->setValue(2);
    EXPECT_EQ(log.calls, (Calls{"direct:2", "first:2", "reader:2"}));

    // A copy of a read-only eraser reaches the same variable.
    AnyReadOnlyVariable<int> copy = reader;
    source->setValue(5);
    EXPECT_EQ(copy.value(), 5);
}

TEST(RawRepresentableStraightVariable, RawWriteChangesTheValueButNotifiesNobody) {
    auto variable = RawRepresentableStraightVariable<TwoStateMode>::create(TwoStateMode::off);
    int calls = 0;
    variable->addColdListener([&](const TwoStateMode&) { ++calls; });
    // Going from off to on is a real change, so the count of 0 shows that the raw path skips
    // listeners altogether, not that it drops equal values.
    variable->setRawValue(1);
    EXPECT_EQ(variable->value(), TwoStateMode::on);
    EXPECT_EQ(variable->rawValue(), 1);
    EXPECT_EQ(calls, 0);
    variable->setValue(TwoStateMode::off);
    EXPECT_EQ(calls, 1);
}

TEST(RawRepresentableStraightVariableDeathTest, RawValueNamingNoValueStopsTheProgram) {
    auto variable = RawRepresentableStraightVariable<TwoStateMode>::create(TwoStateMode::off);
    // The statement runs in a child process and the text is matched against its standard error, so
    // the test program itself goes on.
    EXPECT_DEATH(variable->setRawValue(7),
                 "Fatal error: RawRepresentableStraightVariable -> raw value names no value");
}

TEST(ValueTransformingVariableWrapper, TransformsTheCurrentValueAndPassesChangesOn) {
    auto source = StraightVariable<int>::create(3);
    // The function is applied to what is read and to what is reported: 3 reads as 4, and a change
    // to 10 is heard as 11.
    auto wrapper = ValueTransformingVariableWrapper<int>::create(source, [](const int& v) { return v + 1; });
    EXPECT_EQ(wrapper->value(), 4);
    CallLog log;
    wrapper->addHotListener(log.listener("hot"));
    wrapper->addColdListener(log.listener("cold"));
    // Only the hot listener has been called so far, and with the transformed 4, not the 3 held by
    // the source.
    EXPECT_EQ(log.calls, Calls{"hot:4"});

    source->setValue(10);
    EXPECT_EQ(log.calls, (Calls{"hot:4", "hot:11", "cold:11"}));
    EXPECT_EQ(wrapper->value(), 11);
}

// A variable that breaks the contract: its hot listeners are not called at
// once, and its value can change without a report.
class SilentVariable : public ReadWriteVariableType<int> {
public:
    int value() const override { return m_value; }
    // Reports each write to hot and cold listeners alike, so a wrapper round this variable learns
    // of a value only through this call.
    void setValue(int value) override {
        m_value = value;
        for (auto& l : m_listeners)
            l(value);
    }
    void changeWithoutReport(int value) { m_value = value; }
    void addHotListener(Listener<int> listener) override { m_listeners.push_back(std::move(listener)); }
    void addColdListener(Listener<int> listener) override { m_listeners.push_back(std::move(listener)); }

private:
    // No listener is told of this starting value, because adding one does not call it.
    int m_value = 1;
    std::vector<Listener<int>> m_listeners;
};

TEST(ValueTransformingVariableWrapper, HotListenerGetsTheLastReportWhileValueReadsAfresh) {
    auto source = std::make_shared<SilentVariable>();
    auto wrapper = ValueTransformingVariableWrapper<int>::create(source, [](const int& v) { return v * 2; });
    // The wrapper hears 5 and remembers the report, then the source moves to 7 unheard. Reading
    // goes to the source and gives 7 * 2 = 14, while the new hot listener is served from memory
    // with 5 * 2 = 10.
    source->setValue(5);
    source->changeWithoutReport(7);
    // value sees the unreported change; a hot listener gets the last report.
    EXPECT_EQ(wrapper->value(), 14);
    int heard = 0;
    wrapper->addHotListener([&](const int& v) { heard = v; });
    EXPECT_EQ(heard, 10);
}

TEST(ValueTransformingVariableWrapperDeathTest, HotListenerWithoutAnyReportStopsTheProgram) {
    auto source = std::make_shared<SilentVariable>();
    auto wrapper = ValueTransformingVariableWrapper<int>::create(source, [](const int& v) { return v; });
    // Nothing was written beforehand, so the wrapper has no report to hand to a hot listener and
    // stops. Over a source that keeps the contract the same call works before any write.
    EXPECT_DEATH(wrapper->addHotListener([](const int&) {}),
                 "Fatal error: ValueTransformingVariableWrapper -> previous value is nil");
}

TEST(CombinedVariable, RecomputesOnEitherSourceAndNeverFilters) {
    auto first = StraightVariable<bool>::create(false);
    auto secondSource = StraightVariable<bool>::create(true);
    AnyReadOnlyVariable<bool> secondReader(secondSource);
    using Both = CombinedVariable<bool, std::shared_ptr<StraightVariable<bool>>, AnyReadOnlyVariable<bool>>;
    // The function receives the sources themselves and not their values, hence the arrow for the
    // shared pointer and the dot for the eraser held by value.
    auto both = Both::create(first, secondReader,
                             [](const auto& a, const auto& b) { return a->value() && b.value(); });

    std::vector<bool> seen;
    both->addColdListener([&](const bool& v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(both->value());

    // true && true gives true. The two writes of false that follow both give false, and both are
    // reported.
    first->setValue(true);
    EXPECT_TRUE(both->value());
    secondSource->setValue(false);
    secondSource->setValue(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));

    // Starts as true so that the false checked below can only come from the immediate call.
    bool hot = true;
    both->addHotListener([&](const bool& v) { hot = v; });
    EXPECT_FALSE(hot);
}

} // namespace

namespace {

using IntVariable = std::shared_ptr<StraightVariable<int>>;
using Sum = CombinedVariable<int, IntVariable, IntVariable>;
using ReadOnlySum =
    CombinedVariable<int, AnyReadOnlyVariable<int>, std::shared_ptr<AnyReadWriteVariable<int>>>;

// Captures nothing, so it cannot keep a source alive by itself in the lifetime test.
int plusOne(const int& v) {
    return v + 1;
}

TEST(DerivedVariables, AVariableBuiltAndListenedToInOneExpressionIsHeldByItsSources) {
    auto source = StraightVariable<int>::create(1);
    auto other = StraightVariable<int>::create(10);
    CallLog log;
    // The pointer returned by create is gone at the end of this statement, so the listener is
    // heard later only if the source keeps the derived variable alive.
    ValueTransformingVariableWrapper<int>::create(source, plusOne)->addColdListener(log.listener("plus one"));
    Sum::create(source, other, [](const IntVariable& a, const IntVariable& b) {
        return a->value() + b->value();
    })->addColdListener(log.listener("sum"));
    // The same through erasers made on the spot.
    ValueTransformingVariableWrapper<int>::create(AnyReadWriteVariable<int>::create(source), plusOne)
        ->addColdListener(log.listener("erased plus one"));
    // One source is an eraser held by value and the other a shared pointer to one, which covers
    // both ways of passing a source that exists only for this call.
    ReadOnlySum::create(
        AnyReadOnlyVariable<int>(source), AnyReadWriteVariable<int>::create(other),
        [](const AnyReadOnlyVariable<int>& a, const std::shared_ptr<AnyReadWriteVariable<int>>& b) {
            return a.value() + b->value();
        })
        ->addColdListener(log.listener("erased sum"));

    // This write gives 2 + 1 = 3 and 2 + 10 = 12, once directly and once through erasers. The
    // write to the other source touches only the sums: 2 + 20 = 22.
    source->setValue(2);
    other->setValue(20);
    EXPECT_EQ(log.calls, (Calls{"plus one:3", "sum:12", "erased plus one:3", "erased sum:12", "sum:22",
                                "erased sum:22"}));
}

TEST(DerivedVariables, AHeldVariableKeepsItsSourcesAndNoCycleOutlivesTheirHolders) {
    // Held by its holder alone, a derived variable keeps its sources.
    auto wrapper = ValueTransformingVariableWrapper<int>::create(StraightVariable<int>::create(3), plusOne);
    auto sum =
        Sum::create(StraightVariable<int>::create(1), StraightVariable<int>::create(2),
                    [](const IntVariable& a, const IntVariable& b) { return a->value() + b->value(); });
    EXPECT_EQ(wrapper->value(), 4);
    EXPECT_EQ(sum->value(), 3);

    // Once nothing holds the sources, everything goes, listeners and what they hold included.
    std::weak_ptr<StraightVariable<int>> weakSource;
    // Watches the token that the listeners capture, which shows whether the listeners themselves
    // were destroyed along with the variables.
    std::weak_ptr<int> heldByListeners;
    {
        auto source = StraightVariable<int>::create(1);
        auto other = StraightVariable<int>::create(1);
        auto token = std::make_shared<int>(0);
        weakSource = source;
        heldByListeners = token;
        auto held = ValueTransformingVariableWrapper<int>::create(source, plusOne);
        held->addColdListener([token](const int&) {});
        using HeldSum = CombinedVariable<int, decltype(held), IntVariable>;
        // Built on a variable that is itself derived, so the ownership chain under test is two
        // links long.
        HeldSum::create(held, other, [](const auto& a, const auto& b) {
            return a->value() + b->value();
        })->addColdListener([token](const int&) {});
        ReadOnlySum::create(AnyReadOnlyVariable<int>(held), AnyReadWriteVariable<int>::create(other),
                            [](const auto& a, const auto& b) { return a.value() + b->value(); })
            ->addColdListener([token](const int&) {});
        // Sends one change through the whole chain before it is released, so anything a
        // notification might hold on to is covered too.
        source->setValue(5);
    }
    // A cycle of strong pointers between a source and what is derived from it would keep one of
    // these alive after the block.
    EXPECT_TRUE(weakSource.expired());
    EXPECT_TRUE(heldByListeners.expired());
}

} // namespace
