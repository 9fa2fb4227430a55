#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdMediation.hpp"
#include "platform/ads/HouseAds.hpp"
#include "platform/core/Random.hpp"

namespace sl {

/// A mediation network of our own that serves house ads. Loads, initialisation and displays
/// take the times and chances of its `AdNetworkSettings`; every answer waits in a queue until
/// `advance`, which the frame loop calls, so handlers always run on the main loop. It needs no
/// real key: without one it still serves.
class SimulatedAdNetwork final : public AdMediation {
public:
    /// A full-screen ad on screen.
    struct FullScreen {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnit;
        std::shared_ptr<const HouseAdCard> card;
        double elapsed = 0.0;  ///< real seconds on screen
        bool rewarded = false;
    };
    /// A banner or medium rectangle.
    struct AdView {
        AdFormat format = AdFormat::Banner;
        AdPosition position = AdPosition::TopCenter;
        Vec4 background{0.0f};
        bool visible = false;
        bool loaded = false;
        std::shared_ptr<const HouseAdCard> card;
    };

    /// `cards` are the ads it serves (none: it never fills); `seed` makes its chances repeatable.
    SimulatedAdNetwork(AdNetworkSettings settings, std::vector<std::shared_ptr<const HouseAdCard>> cards,
                       std::uint64_t seed = 1);

    void setSdkKey(std::string key) override;
    void setUserId(std::string userId) override { userId_ = std::move(userId); }
    void initialize(std::function<void()> onInitialized) override;
    void setEvents(AdFormat format, AdEvents events) override;
    void load(AdFormat format, const std::string& adUnit) override;
    bool isReady(AdFormat format, const std::string& adUnit) const override;
    void show(AdFormat format, const std::string& adUnit) override;
    void createAdView(AdFormat format, const std::string& adUnit, AdPosition position) override;
    void setAdViewBackground(const std::string& adUnit, const Vec4& color) override;
    void showAdView(const std::string& adUnit) override;
    void hideAdView(const std::string& adUnit) override;

    /// Lets `seconds` of real time pass: runs the full-screen ad's clock and every answer now due.
    void advance(double seconds);
    /// The person closes the full-screen ad: refused (false) while an interstitial still counts
    /// down; a rewarded video closed before its end pays nothing.
    bool close();
    /// True once the full-screen ad may be closed.
    bool closable() const;
    /// Whole seconds left on the full-screen ad's countdown (to its close button or its reward).
    int secondsLeft() const;
    /// How far the full-screen ad's countdown has run, 0..1.
    float progress() const;

    const std::optional<FullScreen>& fullScreen() const { return fullScreen_; }
    const std::map<std::string, AdView>& adViews() const { return views_; }
    bool initialized() const { return initialized_; }
    /// Replaces the settings (tests tune fill, latency and failure).
    void setSettings(const AdNetworkSettings& settings) { settings_ = settings; }

private:
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> fire;
    };
    /// Runs `fire` `delay` real seconds from now, after every answer queued before it.
    void later(double delay, std::function<void()> fire);
    /// Calls handler `which` of `format` for `adUnit`, if set.
    void tell(AdFormat format, AdEvents::Handler AdEvents::*which, const std::string& adUnit);
    void startLoad(AdFormat format, const std::string& adUnit);
    void loadView(const std::string& adUnit);
    std::shared_ptr<const HouseAdCard> pickCard();
    static std::string readyKey(AdFormat format, const std::string& adUnit);

    AdNetworkSettings settings_;
    std::vector<std::shared_ptr<const HouseAdCard>> cards_;
    Random random_;
    std::string sdkKey_;
    std::string userId_;
    bool initializing_ = false;
    bool initialized_ = false;
    /// Loads and views asked for before initialisation completed, in order.
    std::vector<std::function<void()>> beforeInit_;
    std::map<AdFormat, AdEvents> events_;
    std::map<std::string, std::shared_ptr<const HouseAdCard>> ready_;
    std::map<std::string, bool> loading_;
    std::map<std::string, AdView> views_;
    std::optional<FullScreen> fullScreen_;
    std::vector<Pending> pending_;
    double clock_ = 0.0;
    std::uint64_t order_ = 0;
};

}  // namespace sl
