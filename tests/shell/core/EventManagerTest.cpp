/*
 * Pins down how the event bus matches, orders and calls handlers, and how EventArg hands values to
 * them. Listeners bound to a name write to one shared journal, and the tests compare that journal
 * with the expected call order. The reentrancy cases change the handler list from inside a
 * handler, which shows that Dispatch walks the live list by position and takes no snapshot. Later
 * tests follow exceptions out of a dispatch, then read arguments of right, wrong and missing
 * types.
 */
#include "CoreFixture.h"

#include "engine/tasks/Scope.h"
#include "engine/tasks/Wait.h"
#include "shell/core/Enums.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace game {
namespace {

constexpr std::string_view Tick = "Tick";
constexpr std::string_view Other = "Other";

/// A handler object that records its calls in a shared journal and may act when called.
struct Listener {
    std::string Name;
    std::vector<std::string>* Journal = nullptr;
    std::function<void()> Action;

    // Writes the name before acting, so the journal keeps the call order even when Action
    // dispatches again or throws.
    void OnEvent(const EventArg&) {
        Journal->push_back(Name);
        if (Action) Action();
    }
    // The added quote mark shows which of the two methods ran.
    void OnOther(const EventArg&) { Journal->push_back(Name + "'"); }
};

void BindTick(Listener& listener) { EventManager::Instance().Binding(Tick, &listener, &Listener::OnEvent); }
void UnbindTick(Listener& listener) { EventManager::Instance().Unbinding(Tick, &listener, &Listener::OnEvent); }

class EventManagerTest : public testing::CoreTest {
protected:
    Listener& Make(std::string name) {
        // Bindings are made with the listener's address, and owning each one through unique_ptr
        // keeps that address fixed while the vector grows.
        listeners.push_back(std::make_unique<Listener>(Listener{std::move(name), &journal, {}}));
        return *listeners.back();
    }
    static EventManager& Bus() { return EventManager::Instance(); }

    /// Dispatches Tick once and returns who was called, in order.
    std::vector<std::string> DispatchTick() {
        journal.clear();
        Bus().Dispatch(Tick);
        return journal;
    }

    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<std::string> journal;
};

using Names = std::vector<std::string>;

TEST_F(EventManagerTest, HandlerIdentityIsObjectAndMethod) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    BindTick(a);
    BindTick(a);  // the same pair again: no second entry
    Bus().Binding(Tick, &a, &Listener::OnOther);
    BindTick(b);
    EXPECT_EQ(DispatchTick(), (Names{"a", "a'", "b"}));

    UnbindTick(a);
    EXPECT_EQ(DispatchTick(), (Names{"a'", "b"}));
    UnbindTick(a);                       // no longer bound
    Bus().Unbinding("NeverBound", &b, &Listener::OnEvent);  // no such list
    // Unbinding from an unknown name must not create a list for it.
    EXPECT_FALSE(Bus().Contains("NeverBound"));
    EXPECT_EQ(DispatchTick(), (Names{"a'", "b"}));

    Bus().Unbinding(Tick, &a, &Listener::OnOther);
    UnbindTick(b);
    EXPECT_EQ(DispatchTick(), Names{});
    EXPECT_TRUE(Bus().Contains(Tick)) << "an emptied list stays";
    EXPECT_EQ(Bus().HandlerCount(Tick), 0u);
}

// One way of changing the list during a dispatch. First and Second are the journals expected from
// two dispatches in a row; the second shows what the first left behind.
struct ReentrancyCase {
    const char* Name;
    // Binds the three listeners a, b and c in some way and gives them actions.
    std::function<void(Listener& a, Listener& b, Listener& c)> Arrange;
    Names First;
    Names Second;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name instead
    // of its raw bytes.
    friend void PrintTo(const ReentrancyCase& c, std::ostream* out) { *out << c.Name; }
};

class EventReentrancyTest : public EventManagerTest, public ::testing::WithParamInterface<ReentrancyCase> {};

TEST_P(EventReentrancyTest, DispatchWalksTheLiveList) {
    const ReentrancyCase& c = GetParam();
    // The three Make calls may run in any order. That does no harm, because each listener carries
    // its own name and Arrange alone decides the binding order.
    c.Arrange(Make("a"), Make("b"), Make("c"));
    EXPECT_EQ(DispatchTick(), c.First);
    EXPECT_EQ(DispatchTick(), c.Second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventReentrancyTest,
    ::testing::Values(
        ReentrancyCase{"BoundDuringDispatchRunsInIt",
                       [](Listener& a, Listener& b, Listener& c) {
                           // c joins the end of [a, b] while index 0 is running, so the walk
                           // reaches it at index 2. In the second dispatch a binds c again, which
                           // adds no entry.
                           BindTick(a);
                           BindTick(b);
                           a.Action = [&c] { BindTick(c); };
                       },
                       {"a", "b", "c"}, {"a", "b", "c"}},
        ReentrancyCase{"SelfUnbindSkipsTheNext",
                       [](Listener& a, Listener& b, Listener& c) {
                           // a removes itself at index 0 and the list becomes [b, c]. The walk
                           // moves on to index 1, which is now c, so b is missed once.
                           BindTick(a);
                           BindTick(b);
                           BindTick(c);
                           a.Action = [&a] { UnbindTick(a); };
                       },
                       {"a", "c"}, {"b", "c"}},
        ReentrancyCase{"UnbindingAnEarlierHandlerSkipsTheNext",
                       [](Listener& a, Listener& b, Listener& c) {
                           // b runs at index 1 and removes a, leaving [b, c]. Index 2 is then past
                           // the end, so c is missed until the next dispatch.
                           BindTick(a);
                           BindTick(b);
                           BindTick(c);
                           b.Action = [&a, &b] {
                               UnbindTick(a);
                               b.Action = nullptr;
                           };
                       },
                       {"a", "b"}, {"b", "c"}},
        ReentrancyCase{"UnbindingALaterHandlerLeavesItOut",
                       [](Listener& a, Listener& b, Listener& c) {
                           // c leaves before the walk gets to index 2. The second dispatch unbinds
                           // it again, without effect.
                           BindTick(a);
                           BindTick(b);
                           BindTick(c);
                           a.Action = [&c] { UnbindTick(c); };
                       },
                       {"a", "b"}, {"a", "b"}},
        ReentrancyCase{"NestedDispatchOfTheSameNameRunsToItsEndFirst",
                       [](Listener& a, Listener& b, Listener&) {
                           // The outer call journals a, then the nested dispatch runs a and b, and
                           // only then does the outer walk go on to b: a, a, b, b.
                           BindTick(a);
                           BindTick(b);
                           a.Action = [&a] {
                               a.Action = nullptr;  // only the outer call dispatches again
                               EventManager::Instance().Dispatch(Tick);
                           };
                       },
                       {"a", "a", "b", "b"}, {"a", "b"}},
        ReentrancyCase{"NestedDispatchOfAnotherName",
                       [](Listener& a, Listener& b, Listener& c) {
                           // c listens to Other alone, so its entry can only come from the nested
                           // dispatch, between a and b.
                           BindTick(a);
                           BindTick(b);
                           EventManager::Instance().Binding(Other, &c, &Listener::OnOther);
                           a.Action = [] { EventManager::Instance().Dispatch(Other); };
                       },
                       {"a", "c'", "b"}, {"a", "c'", "b"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EventManagerTest, HundredBindsDuringOneDispatchAreAllCalledInIt) {
    // Each bind may move the list's storage while the binding handler is still running.
    constexpr int Added = 100;
    Listener& first = Make("first");
    // `first` sits at index 0 and the added listeners at 1 to 100, which is why the loop in the
    // action starts at 1.
    for (int i = 0; i < Added; ++i) Make("added");
    first.Action = [this] {
        for (int i = 1; i <= Added; ++i) {
            BindTick(*listeners[size_t(i)]);
            // A new name each time makes the manager add whole lists while Tick's is being walked.
            // These names are never dispatched, so the expected total stays at 101.
            Bus().Binding(std::string("Fresh") + std::to_string(i), listeners[size_t(i)].get(), &Listener::OnEvent);
        }
    };
    BindTick(first);
    const Names called = DispatchTick();
    ASSERT_EQ(called.size(), size_t(Added + 1));
    EXPECT_EQ(called.front(), "first");
    EXPECT_EQ(Bus().HandlerCount(Tick), size_t(Added + 1));
}

TEST_F(EventManagerTest, AThrowingHandlerEndsTheDispatchAndReachesTheDispatcher) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    b.Action = [] { throw std::runtime_error("handler failed"); };
    BindTick(a);
    BindTick(b);
    BindTick(c);
    // Dispatch is called directly because the exception would keep DispatchTick from returning the
    // journal. b appears there since it writes its name before throwing; c is never reached.
    journal.clear();
    EXPECT_THROW(Bus().Dispatch(Tick), std::runtime_error);
    EXPECT_EQ(journal, (Names{"a", "b"}));
}

eng::Task<> DispatchAfterAWait() {
    co_await eng::NextFrame();
    EventManager::Instance().Dispatch(Tick);
}

TEST_F(EventManagerTest, AThrowingHandlerUnderATimerOrADetachedTaskIsLoggedAndFramesGoOn) {
    Listener& thrower = Make("thrower");
    thrower.Action = [] { throw std::runtime_error("handler failed"); };
    BindTick(thrower);

    int ticksAfter = 0;
    // At 60 steps a second this fires around frame 6, after the spawned task has dispatched in
    // frame 1, so the task's error is the first of the two.
    eng::Scheduler::Instance().After(0.1, [] { EventManager::Instance().Dispatch(Tick); });
    eng::Spawn(DispatchAfterAWait(), "dispatching task");
    eng::Scheduler::Instance().After(0.2, [&] { ++ticksAfter; });
    auto counting = eng::Scheduler::Instance().EveryFrame([&](float) { ++ticksAfter; });
    engine->RunFrames(20);
    // The callback refers to a local counter, so it must stop before the test returns.
    counting.Cancel();

    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("handler failed"), std::string::npos);
    EXPECT_NE(errors[0].find("dispatching task"), std::string::npos) << "the task's error, a frame in";
    EXPECT_NE(errors[1].find("timer"), std::string::npos);
    EXPECT_EQ(ticksAfter, 20 + 1) << "every frame ran, and the later timer too";
}

// ---- EventArg ----

struct Payload {
    int Value = 0;
};

TEST_F(EventManagerTest, EventArgGetReadsByPositionAndType) {
    const EventArg three(ECharactorType::Enemy, 7, std::string("text"));
    const EventArg empty;
    // An index below zero or past the end gives the type's default value and logs nothing, unlike
    // the wrong types read further down.
    EXPECT_EQ(three.Get<int>(-1), 0);
    EXPECT_EQ(three.Get<int>(3), 0);
    EXPECT_EQ(empty.Get<int>(0), 0);
    EXPECT_EQ(three.Get<std::string>(5), "");
    EXPECT_EQ(three.Get<Payload*>(3), nullptr);
    EXPECT_EQ(empty.Get<eng::Vec3>(0), eng::Vec3{});

    EXPECT_EQ(three.Get<int>(0), int(ECharactorType::Enemy)) << "an enum read as an int";
    EXPECT_EQ(three.Get<EAttrType>(1), EAttrType(7)) << "an int read as an enum";
    EXPECT_EQ(three.Get<ECharactorType>(0), ECharactorType::Enemy);
    EXPECT_EQ(three.Get<std::string>(2), "text");
    EXPECT_EQ(TakeErrors().size(), 0u);

    const EventArg mixed(true, "literal", eng::Vec3{1, 2, 3}, 2.5f);
    EXPECT_TRUE(mixed.Get<bool>(0));
    // A string literal is stored so that it reads back as std::string.
    EXPECT_EQ(mixed.Get<std::string>(1), "literal");
    EXPECT_EQ(mixed.Get<eng::Vec3>(2), (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(mixed.Get<float>(3), 2.5f);

    EXPECT_EQ(mixed.Get<int>(1), 0) << "a string read as an int gives the default";
    EXPECT_EQ(mixed.Get<Payload*>(0), nullptr);
    EXPECT_EQ(TakeErrors().size(), 2u) << "and each wrong read is logged";
}

/// Two listeners of one dispatch: the first changes the shared payloads, the second reads them.
struct PayloadListeners {
    std::vector<int> Seen;
    int SeenValue = 0;
    // The argument is const, but it holds a shared_ptr and a raw pointer, and what they point to
    // can still be changed.
    void Grow(const EventArg& arg) {
        arg.Get<std::shared_ptr<std::vector<int>>>(0)->push_back(4);
        arg.Get<Payload*>(1)->Value = 9;
    }
    void Read(const EventArg& arg) {
        Seen = *arg.Get<std::shared_ptr<std::vector<int>>>(0);
        SeenValue = arg.Get<Payload*>(1)->Value;
    }
};

TEST_F(EventManagerTest, ReferencePayloadsAreSharedByEveryHandler) {
    // This local hides the fixture's vector of the same name. One object with two methods gives
    // two entries, and binding Grow first is what lets Read see the 4 and the 9.
    PayloadListeners listeners;
    Bus().Binding(EventName::OnCardDestroy, &listeners, &PayloadListeners::Grow);
    Bus().Binding(EventName::OnCardDestroy, &listeners, &PayloadListeners::Read);
    auto cards = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3});
    // Passed as a raw pointer, so it has to stay alive until the handlers have run, which they do
    // before Dispatch returns.
    Payload order;
    Bus().Dispatch(EventName::OnCardDestroy, cards, &order);
    EXPECT_EQ(listeners.Seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(listeners.SeenValue, 9);
    EXPECT_EQ(cards->size(), 4u);
}

// Events are matched by string value, so the literal "OnPickCard" would name another event than
// the constant does. Only constants are read, so no engine fixture is needed.
TEST(EventNameTest, AConstantMayDifferFromItsName) {
    EXPECT_EQ(EventName::OnPickCard, "OnPickCardChange");
    EXPECT_EQ(EventName::AttrChange, "AttrChange");
    EXPECT_EQ(EventName::OnEditEquipChange, "OnEditEquipChange");
}

}  // namespace
}  // namespace game
