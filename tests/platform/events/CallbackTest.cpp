/*
 * Checks Callback and the Subscription handles that Subscribe returns: a listener stays in the
 * list for as long as its handle holds it. Listener writes its calls to a shared log, so order can
 * be compared, while Counter only counts them. Changes made while Invoke is running, and handles
 * that outlive their callback, are the delicate cases covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/Callback.h"

namespace {

// One log for all listeners, so the order between them shows; the fixture empties it before each
// test.
std::vector<std::string> g_calls;

// The pointers serve only the two methods that change the list while it is being invoked; the
// plain listeners leave them null.
struct Listener {
    std::string name;
    Callback<int>* source = nullptr;
    Listener* other = nullptr;
    Subscription* otherHandle = nullptr;
    void OnValue(int v) { g_calls.push_back(name + ":" + std::to_string(v)); }
    void OnOther(int v) { g_calls.push_back(name + "-other:" + std::to_string(v)); }
    // Subscribes other from inside the running Invoke. The new handle is stored outside this call,
    // because a handle left to die here would take its listener out again at once.
    void AddOtherDuring(int v) {
        OnValue(v);
        *otherHandle = source->Subscribe(other, &Listener::OnValue);
    }
    void RemoveOtherDuring(int v) {
        OnValue(v);
        otherHandle->End();
    }
};

class CallbackTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(CallbackTest, ListenersRunInTheOrderAdded) {
    Callback<int> cb;
    // b is subscribed before a, so the expected order can come only from the order of subscribing.
    Listener a{"a"}, b{"b"};
    Subscription first = cb.Subscribe(&b, &Listener::OnValue);
    Subscription second = cb.Subscribe(&a, &Listener::OnValue);
    Subscription third = cb.Subscribe(&a, &Listener::OnOther);
    cb.Invoke(7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:7", "a:7", "a-other:7"}));
}

TEST_F(CallbackTest, EndingAHandleTakesOutExactlyItsListener) {
    Callback<int> cb;
    Listener a{"a"}, b{"b"};
    Subscription aValue = cb.Subscribe(&a, &Listener::OnValue);
    Subscription aOther = cb.Subscribe(&a, &Listener::OnOther);
    Subscription bValue = cb.Subscribe(&b, &Listener::OnValue);
    Subscription aValueAgain = cb.Subscribe(&a, &Listener::OnValue);  // the same pair twice runs twice
    // Two entries are equal in object and method; the first is ended, and the a:1 left at the end
    // of the log shows that its twin stayed.
    aValue.End();
    cb.Invoke(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a-other:1", "b:1", "a:1"}));
    EXPECT_EQ(cb.Count(), 3);
}

TEST_F(CallbackTest, ChangesDuringAnInvocationTakeEffectFromTheNext) {
    Callback<int> cb;
    Subscription bHandle;
    // a and c share bHandle: a fills it with b's subscription and c later ends that same one.
    Listener a{"a", &cb, nullptr, &bHandle}, b{"b", &cb}, c{"c", &cb, nullptr, &bHandle};
    a.other = &b;
    Subscription aHandle = cb.Subscribe(&a, &Listener::AddOtherDuring);
    cb.Invoke(1);
    EXPECT_EQ(g_calls, std::vector<std::string>{"a:1"});
    g_calls.clear();
    // Takes out a alone; b, which a added during the first call, stays.
    aHandle.End();
    Subscription cHandle = cb.Subscribe(&c, &Listener::RemoveOtherDuring);  // list is now b, c
    // b stands before c and has already run when c ends it, so its removal shows only in the third
    // call.
    cb.Invoke(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:2", "c:2"}));
    g_calls.clear();
    cb.Invoke(3);
    EXPECT_EQ(g_calls, std::vector<std::string>{"c:3"});
}

TEST_F(CallbackTest, EmptyCallbackIsSkipped) {
    Callback<> cb;
    EXPECT_FALSE(cb);
    cb.Invoke();
    EXPECT_EQ(cb.Count(), 0);
}

}  // namespace

namespace {

struct Counter {
    int calls = 0;
    void Hit(int) { ++calls; }
};

}  // namespace

TEST(SubscriptionTest, AListenerStaysExactlyAsLongAsItsHandle) {
    Callback<int> cb;
    Counter a, b;
    Subscription first = cb.Subscribe(&a, &Counter::Hit);
    {
        Subscription scoped = cb.Subscribe(&b, &Counter::Hit);
        cb.Invoke(1);
    }
    cb.Invoke(2);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);

    // Moving a handle keeps the listener; the moved-from handle ends nothing.
    Subscription moved = std::move(first);
    EXPECT_FALSE(first.Active());  // NOLINT(bugprone-use-after-move): a moved-from handle is empty
    // Had this handle kept any hold on the listener, the next Invoke would miss a.
    first.End();
    cb.Invoke(3);
    EXPECT_EQ(a.calls, 3);

    // Reassigning ends the listener the handle held before.
    moved = cb.Subscribe(&b, &Counter::Hit);
    cb.Invoke(4);
    EXPECT_EQ(a.calls, 3);
    EXPECT_EQ(b.calls, 2);
    // The second End finds an empty handle and does nothing.
    moved.End();
    moved.End();
    EXPECT_EQ(cb.Count(), 0);
}

TEST(SubscriptionTest, HandlesOutlivingTheirCallbackOrAClearEndSafely) {
    Counter a;
    // Declared outside the block, so these handles are still active when the callback is
    // destroyed.
    Subscription outliving;
    std::vector<Subscription> many;
    {
        Callback<int> cb;
        outliving = cb.Subscribe(&a, &Counter::Hit);
        // As the vector grows it moves the handles it holds; 21 calls, one for outliving and 20
        // for these, show that no move dropped a listener.
        for (int i = 0; i < 20; ++i) many.push_back(cb.Subscribe(&a, &Counter::Hit));  // moves
        cb.Invoke(1);
        EXPECT_EQ(a.calls, 21);
        // Erasing assigns the last ten handles over the first ten, which ends the listeners those
        // held: 10 remain, and outliving makes 11.
        many.erase(many.begin(), many.begin() + 10);
        EXPECT_EQ(cb.Count(), 11);
    }
    EXPECT_FALSE(outliving.Active());
    EXPECT_FALSE(many.front().Active());

    Callback<int> cb;
    Subscription held = cb.Subscribe(&a, &Counter::Hit);
    cb.Clear();
    EXPECT_FALSE(held.Active());
    // The same object and method as the cleared entry, so the old handle could be mistaken for
    // this one's.
    Subscription again = cb.Subscribe(&a, &Counter::Hit);
    held.End();  // ends nothing that is not its own
    EXPECT_EQ(cb.Count(), 1);
}

TEST(SubscriptionTest, EndingDuringAnInvocationTakesEffectFromTheNext) {
    Callback<int> cb;
    Counter a;
    Subscription self;
    // Holds a pointer to its handle, since the handle is only assigned once this object exists and
    // has been subscribed.
    struct Ender {
        Subscription* handle;
        int calls = 0;
        void Hit(int) {
            ++calls;
            handle->End();
        }
    } ender{&self};
    self = cb.Subscribe(&ender, &Ender::Hit);
    Subscription other = cb.Subscribe(&a, &Counter::Hit);
    // The listener after the one that ends itself must still be reached in this same pass.
    cb.Invoke(1);
    cb.Invoke(2);
    EXPECT_EQ(ender.calls, 1);
    EXPECT_EQ(a.calls, 2);
}
