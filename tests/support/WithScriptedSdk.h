#pragma once
// Any engine fixture with the scripted channel SDK installed for the test: `sdk` scripts the
// channel's answers; it is installed after the base set-up and taken away before its tear-down.
#include <memory>

#include "platform/sdk/ScriptedChannelSdk.h"

template <class Base>
class WithScriptedSdk : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        sdk = std::make_shared<ScriptedChannelSdk>();
        ChannelSdk::Install(sdk);
    }
    void TearDown() override {
        ChannelSdk::Install(nullptr);
        Base::TearDown();
    }

    std::shared_ptr<ScriptedChannelSdk> sdk;
};
