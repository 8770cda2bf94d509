/*
 * Subscribes handlers to an event, raises it and compares the collected strings with the expected
 * call order. Handlers are either an object with a method or a lambda identified by a token, and
 * both kinds append to a vector owned by the test. The cases cover order, duplicates, removal,
 * changes made while the event is being raised, and a helper that ends its subscriptions when it
 * goes out of scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/Event.h"
#include "platform/runtime/EventConnections.h"

using ::testing::ElementsAre;

namespace {

struct Listener {
    // Not owned; the vector must outlive every raise that reaches this listener.
    std::vector<std::string>* out;
    std::string name;
    void OnValue(int value) { out->push_back(name + std::to_string(value)); }
    void OnOther(int value) { out->push_back(name + "other" + std::to_string(value)); }
};

TEST(Event, HandlersRunInSubscriptionOrder) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> event;
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Invoke(1);
    EXPECT_THAT(out, ElementsAre("b1", "a1"));
}

TEST(Event, RemoveTakesOutTheMostRecentOccurrenceOfThatPairOnly) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnOther);
    event.Add(&a, &Listener::OnValue);
    // The pair is subscribed first and last. Removing the last entry leaves a, b, aother; removing
    // the first would have given b, aother, a.
    event.Remove(&a, &Listener::OnValue);
    event.Invoke(2);
    EXPECT_THAT(out, ElementsAre("a2", "b2", "aother2"));
}

TEST(Event, RemovingAnAbsentHandlerDoesNothing) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> event;
    event.Add(&a, &Listener::OnValue);
    // Two near misses: the right method on another object, then the right object with another
    // method. Both parts must match for a removal.
    event.Remove(&b, &Listener::OnValue);
    event.Remove(&a, &Listener::OnOther);
    event.Invoke(3);
    EXPECT_THAT(out, ElementsAre("a3"));
}

TEST(Event, ChangesDuringARaiseTakeEffectAtTheNextRaise) {
    std::vector<std::string> out;
    Listener late{&out, "late"};
    Event<int> event;
    // Declared ahead of the lambda, which captures it by reference; the real token is assigned
    // once AddListener returns, before the first raise.
    Event<int>::ListenerToken self = 0;
    self = event.AddListener([&](int v) {
        out.push_back("first" + std::to_string(v));
        event.RemoveListener(self);
        event.Add(&late, &Listener::OnValue);
    });
    event.AddListener([&](int v) { out.push_back("second" + std::to_string(v)); });
    // In this raise the first handler removes itself and adds late, yet second still runs and late
    // does not. The next raise sees the new list, second then late.
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_THAT(out, ElementsAre("first1", "second1", "second2", "late2"));
}

TEST(EventConnections, DisconnectAllRemovesOnlyItsOwnSubscriptions) {
    std::vector<std::string> out;
    Listener a{&out, "a"};
    Event<int> event;
    event.Add(&a, &Listener::OnValue);
    {
        EventConnections connections;
        // The same pair is already subscribed directly, so it runs twice in the first raise.
        // Leaving the block ends the helper's two subscriptions, and the direct one remains to
        // give a2.
        connections.Connect(event, &a, &Listener::OnValue);
        connections.Listen(event, [&](int v) { out.push_back("lambda" + std::to_string(v)); });
        event.Invoke(1);
    }
    event.Invoke(2);
    EXPECT_THAT(out, ElementsAre("a1", "a1", "lambda1", "a2"));
}

}  // namespace
