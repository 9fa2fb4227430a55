#pragma once

#include "platform/ads/HouseAds.hpp"

namespace sl::test {

/// A house network that always fills, never fails and runs its ads in a few seconds, so a test
/// can watch a video to its end or close an interstitial without long waits.
inline AdNetworkSettings quickAdSettings() {
    AdNetworkSettings quick;
    quick.fillRate = 1.0f;
    quick.failureRate = 0.0f;
    quick.loadLatency = 0.1f;
    quick.interstitialCloseDelay = 1.0f;
    quick.rewardedSeconds = 2.0f;
    return quick;
}

}  // namespace sl::test
