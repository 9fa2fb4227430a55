#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/data/FieldCodec.hpp"

namespace sl {

/// The four kinds of advertisement a mediation network serves.
enum class AdFormat { Interstitial, Rewarded, Banner, MRec };

/// Where a banner or a medium rectangle is anchored on the screen.
enum class AdPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

template <>
struct EnumNames<AdPosition> {
    static constexpr std::array names{"TopLeft",     "TopCenter",  "TopRight",     "Centered",   "CenterLeft",
                                      "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
};

/// What a network tells about the ads of one format; each receives the ad unit. An empty
/// function is not called. The network calls them on the main loop, between frames' behaviours.
struct AdEvents {
    using Handler = std::function<void(const std::string& adUnit)>;
    Handler loaded;
    Handler loadFailed;
    Handler displayed;
    Handler displayFailed;
    Handler clicked;
    Handler hidden;
    Handler revenuePaid;
    Handler rewardReceived;  ///< rewarded videos only, once a video ran to its end
    Handler expanded;        ///< banners and medium rectangles only
    Handler collapsed;
};

/// An ad-mediation SDK as the game uses it. Calls made before initialisation completes (loads,
/// views) are accepted and carried out once it has. Never blocks; every answer arrives later
/// through the `AdEvents` of its format.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    /// The account key; kept in memory only, never written anywhere.
    virtual void setSdkKey(std::string key) = 0;
    virtual void setUserId(std::string userId) = 0;
    /// Starts the initialisation; `onInitialized` runs once when it is done.
    virtual void initialize(std::function<void()> onInitialized) = 0;
    /// Replaces the handlers of `format`.
    virtual void setEvents(AdFormat format, AdEvents events) = 0;

    /// Asks for one interstitial or rewarded video of `adUnit`; answered by loaded or load failed.
    virtual void load(AdFormat format, const std::string& adUnit) = 0;
    /// True while a loaded interstitial or rewarded video of `adUnit` waits to be shown.
    virtual bool isReady(AdFormat format, const std::string& adUnit) const = 0;
    /// Shows the ready ad of `adUnit` full screen; without one, answered by display failed.
    virtual void show(AdFormat format, const std::string& adUnit) = 0;

    /// Makes the banner or medium rectangle of `adUnit` at `position`, hidden; it loads by itself.
    virtual void createAdView(AdFormat format, const std::string& adUnit, AdPosition position) = 0;
    /// The colour behind a banner's card (red, green, blue, alpha, 0..1).
    virtual void setAdViewBackground(const std::string& adUnit, const Vec4& color) = 0;
    virtual void showAdView(const std::string& adUnit) = 0;
    virtual void hideAdView(const std::string& adUnit) = 0;
};

}  // namespace sl
