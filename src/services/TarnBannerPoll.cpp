/*
 * Start returns at once; the wait and the single banner request run in a coroutine.
 */
#include "services/TarnBannerPoll.h"

#include "core/Yielders.h"
#include "platform/sdk/ChannelSdk.h"

void TarnBannerPoll::Start() { StartCoroutine("ShowBanner", ShowBanner()); }

Coroutine TarnBannerPoll::ShowBanner() {
    co_await Yielders::Get(kBannerDelaySeconds);
    ChannelSdk::Get().ShowBanner("0");
}
