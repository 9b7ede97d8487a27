#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/Callback.h"

namespace {

std::vector<std::string> g_calls;

struct Listener {
    std::string name;
    Callback<int>* source = nullptr;
    Listener* other = nullptr;
    void OnValue(int v) { g_calls.push_back(name + ":" + std::to_string(v)); }
    void OnOther(int v) { g_calls.push_back(name + "-other:" + std::to_string(v)); }
    void AddOtherDuring(int v) {
        OnValue(v);
        source->Add(other, &Listener::OnValue);
    }
    void RemoveOtherDuring(int v) {
        OnValue(v);
        source->Remove(other, &Listener::OnValue);
    }
};

class CallbackTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(CallbackTest, ListenersRunInTheOrderAdded) {
    Callback<int> cb;
    Listener a{"a"}, b{"b"};
    cb.Add(&b, &Listener::OnValue);
    cb.Add(&a, &Listener::OnValue);
    cb.Add(&a, &Listener::OnOther);
    cb.Invoke(7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:7", "a:7", "a-other:7"}));
}

TEST_F(CallbackTest, RemoveTakesOutExactlyThePairAdded) {
    Callback<int> cb;
    Listener a{"a"}, b{"b"};
    cb.Add(&a, &Listener::OnValue);
    cb.Add(&a, &Listener::OnOther);
    cb.Add(&b, &Listener::OnValue);
    cb.Remove(&a, &Listener::OnValue);
    cb.Remove(&b, &Listener::OnOther);  // never added: nothing happens
    cb.Invoke(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a-other:1", "b:1"}));
    EXPECT_EQ(cb.Count(), 2);
}

TEST_F(CallbackTest, AddingTwiceRunsTwiceAndOneRemoveLeavesOne) {
    Callback<int> cb;
    Listener a{"a"};
    cb.Add(&a, &Listener::OnValue);
    cb.Add(&a, &Listener::OnValue);
    cb.Remove(&a, &Listener::OnValue);
    cb.Invoke(2);
    EXPECT_EQ(g_calls, std::vector<std::string>{"a:2"});
}

TEST_F(CallbackTest, ChangesDuringAnInvocationTakeEffectFromTheNext) {
    Callback<int> cb;
    Listener a{"a", &cb}, b{"b", &cb}, c{"c", &cb};
    a.other = &b;
    cb.Add(&a, &Listener::AddOtherDuring);
    cb.Invoke(1);
    EXPECT_EQ(g_calls, std::vector<std::string>{"a:1"});
    g_calls.clear();
    cb.Remove(&a, &Listener::AddOtherDuring);
    c.other = &b;
    cb.Add(&c, &Listener::RemoveOtherDuring);  // list is now b, c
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
