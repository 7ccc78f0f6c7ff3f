/*
 * Checks a push stream in which a producer hands each value to its subscribers and mappers pass on
 * transformed values. A value travels depth first: a mapper delivers to everything below it before
 * the producer turns to its next subscriber. The tests log deliveries as "name:value" strings, so
 * one comparison covers both content and order. The last tests cover ownership: a source holds the
 * mappers attached to it, a mapper held alone keeps its source, and dropping the outside holders
 * frees the whole chain.
 */
#include "foundation/BaseStream.h"
#include "foundation/Producer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Received {
    std::vector<std::string> values;
    // The callback keeps a pointer to this log, so the log must still exist whenever a value is
    // emitted; the name is copied.
    std::shared_ptr<Subscriber<int>> subscriber(const std::string& name) {
        return Subscriber<int>::create(
            [this, name](const int& v) { values.push_back(name + ":" + std::to_string(v)); });
    }
};

using Values = std::vector<std::string>;

TEST(Producer, EmitStoresTheLatestValueAndPushesInSubscriptionOrder) {
    auto producer = Producer<int>::create();
    producer->emit(1);
    EXPECT_EQ(producer->latestValue(), 1);

    Received received;
    auto a = received.subscriber("a");
    producer->subscribe(a);
    // Running hands over the stored 1 once without subscribing, which is why "run" is missing when
    // 2 is emitted.
    producer->run(received.subscriber("run"));
    EXPECT_EQ(received.values, Values{"run:1"}); // subscribing delivered nothing
    producer->subscribe(received.subscriber("b"));
    // Subscribing the same object again is not merged with the first time: it gets 2 twice, once
    // at each position.
    producer->subscribe(a);
    producer->emit(2);
    EXPECT_EQ(received.values, (Values{"run:1", "a:2", "b:2", "a:2"}));
}

TEST(Producer, RunBeforeAnyEmissionAndSubscriberAddedDuringEmissionGetNothing) {
    auto producer = Producer<int>::create();
    Received received;
    producer->run(received.subscriber("run"));
    // The callback adds another subscriber on every emission. During 5 the first one joins too
    // late to hear it; during 6 it hears the value, while the second, added meanwhile, does not,
    // hence a single "late:6". The producer is captured by reference, so the subscriber does not
    // own the producer it belongs to.
    producer->subscribe(
        Subscriber<int>::create([&](const int&) { producer->subscribe(received.subscriber("late")); }));
    producer->emit(5);
    EXPECT_TRUE(received.values.empty());
    producer->emit(6);
    EXPECT_EQ(received.values, Values{"late:6"});
}

TEST(Mapper, SubscribingMapsTheSourcesLatestValueForEveryMapperSubscriber) {
    auto producer = Producer<int>::create();
    producer->emit(2);
    auto mapper = producer->map<int>([](const int& v) { return v * 10; });
    Received received;
    mapper->subscribe(received.subscriber("A"));
    EXPECT_EQ(received.values, Values{"A:20"});
    // Attaching B maps the stored 2 again and sends it to all subscribers of the mapper, so A
    // receives 20 a second time.
    mapper->subscribe(received.subscriber("B"));
    EXPECT_EQ(received.values, (Values{"A:20", "A:20", "B:20"}));

    received.values.clear();
    producer->emit(3);
    EXPECT_EQ(received.values, (Values{"A:30", "B:30"}));
    EXPECT_EQ(producer->latestValue(), 3);
    // The mapper passes values through without storing them; the latest value stays with the
    // producer.
    EXPECT_EQ(mapper->latestValue(), std::nullopt);
}

TEST(Mapper, DeliveryIsDepthFirstThroughTheChain) {
    auto producer = Producer<int>::create();
    Received received;
    producer->subscribe(received.subscriber("first"));
    auto text = producer->map<std::string>([](const int& v) { return "#" + std::to_string(v); });
    text->subscribe(Subscriber<std::string>::create(
        [&](const std::string& v) { received.values.push_back("mapped:" + v); }));
    producer->subscribe(received.subscriber("last"));
    producer->emit(7);
    // The mapper sits between the two direct subscribers, and its own subscriber is served before
    // "last".
    EXPECT_EQ(received.values, (Values{"first:7", "mapped:#7", "last:7"}));
}

TEST(BaseStreamDeathTest, UnoverriddenOperationsStopTheProgram) {
    BaseStream<int> stream;
    auto subscriber = Subscriber<int>::create([](const int&) {});
    // A death check runs its statement in a child process, so the same stream can be used again
    // for the next one.
    EXPECT_DEATH(stream.subscribe(subscriber), "Fatal error: ");
    EXPECT_DEATH(stream.run(subscriber), "Fatal error: ");
}

} // namespace

namespace {

TEST(Mapper, AChainBuiltInOneExpressionIsHeldByItsSource) {
    auto producer = Producer<int>::create();
    Received received;
    // The returned mapper is dropped at the end of the statement, so later deliveries depend on
    // the producer holding it. For 4 the first chain gives 4 * 10 = 40 and the second (4 + 1) * 2
    // = 10.
    producer->map<int>([](const int& v) { return v * 10; })->subscribe(received.subscriber("tens"));
    producer->map<int>([](const int& v) { return v + 1; })
        ->map<int>([](const int& v) { return v * 2; })
        ->subscribe(received.subscriber("chain"));
    producer->emit(4);
    EXPECT_EQ(received.values, (Values{"tens:40", "chain:10"}));
}

TEST(Mapper, AHeldMapperKeepsItsSourceAndNoCycleOutlivesTheirHolders) {
    // Held alone, a mapper keeps its source, which can still be reached.
    auto mapper = Producer<int>::create()->map<int>([](const int& v) { return -v; });
    // The cast is unchecked and relies on map returning a mapper with these exact types; it is
    // needed to reach source().
    auto mapperAsMapper = std::static_pointer_cast<Mapper<int, int>>(mapper);
    ASSERT_TRUE(mapperAsMapper->source());
    Received received;
    mapper->subscribe(received.subscriber("negated"));
    mapperAsMapper->source()->emit(3);
    EXPECT_EQ(received.values, Values{"negated:-3"});

    std::weak_ptr<Producer<int>> weakProducer;
    std::weak_ptr<int> heldBySubscribers;
    {
        auto producer = Producer<int>::create();
        // Both subscribers capture the token, so it expires only once each of them has been
        // destroyed.
        auto token = std::make_shared<int>(0);
        weakProducer = producer;
        heldBySubscribers = token;
        producer->map<int>([](const int& v) { return v; })
            ->map<std::string>([](const int& v) { return std::to_string(v); })
            ->subscribe(Subscriber<std::string>::create([token](const std::string&) {}));
        auto held = producer->map<int>([](const int& v) { return v; });
        held->subscribe(Subscriber<int>::create([token](const int&) {}));
        producer->emit(1);
    }
    // If a mapper and its source owned each other, the producer would still be alive here.
    EXPECT_TRUE(weakProducer.expired());
    EXPECT_TRUE(heldBySubscribers.expired());
}

} // namespace
