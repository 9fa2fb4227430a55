/*
 * Plays the part of an ad-mediation SDK with the game's own cards: a load draws its outcome at
 * random, and its answer is queued by later with a due time on clock_, which advance moves on.
 * Each advance then fires the answers that are due, and those reach the game through tell and the
 * handlers set for the format. Loads and views asked for before initialisation wait in
 * beforeInit_. An interstitial or rewarded video goes from loading_ to ready_ to fullScreen_,
 * while banners and medium rectangles live in views_ and load by themselves.
 */
#include "platform/ads/SimulatedAdNetwork.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"

namespace sl {
namespace {

// How long the countdown of a full-screen ad runs: to the close button, or to the reward.
double fullScreenLength(const SimulatedAdNetwork::FullScreen& ad, const AdNetworkSettings& settings) {
    return ad.format == AdFormat::Rewarded ? settings.rewardedSeconds : settings.interstitialCloseDelay;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings,
                                       std::vector<std::shared_ptr<const HouseAdCard>> cards, std::uint64_t seed)
    : settings_(std::move(settings)), cards_(std::move(cards)), random_(seed) {}

void SimulatedAdNetwork::setSdkKey(std::string key) {
    sdkKey_ = std::move(key);
}

// A second call does nothing, and its callback is dropped. The key is looked at here, so setSdkKey
// has to come first for the log line to be right.
void SimulatedAdNetwork::initialize(std::function<void()> onInitialized) {
    if (initializing_ || initialized_) return;
    initializing_ = true;
    // Only whether a key is there may be told: the key itself stays in memory.
    if (sdkKey_.empty()) Log::info("Ads: no SDK key is set; the house network serves its own ads without one");
    later(settings_.loadLatency, [this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        if (onInitialized) onInitialized();
        // With initialized_ already true, a queued load goes on to startLoad instead of back into
        // the queue. The swap empties beforeInit_ before the loop runs.
        std::vector<std::function<void()>> queued;
        queued.swap(beforeInit_);
        for (auto& request : queued)
            request();
    });
}

void SimulatedAdNetwork::setEvents(AdFormat format, AdEvents events) {
    events_[format] = std::move(events);
}

// Keeps one ad unit apart per format: unit "a" is "0:a" as an interstitial and "1:a" as a rewarded
// video.
std::string SimulatedAdNetwork::readyKey(AdFormat format, const std::string& adUnit) {
    return std::to_string(static_cast<int>(format)) + ":" + adUnit;
}

// A delay of 0 is due at once but still waits for advance, so a handler doesn't run inside the
// call that caused it. order_ numbers the answers to settle equal due times.
void SimulatedAdNetwork::later(double delay, std::function<void()> fire) {
    pending_.push_back({clock_ + std::max(0.0, delay), order_++, std::move(fire)});
}

void SimulatedAdNetwork::tell(AdFormat format, AdEvents::Handler AdEvents::*which, const std::string& adUnit) {
    auto it = events_.find(format);
    if (it == events_.end()) return;
    // A copy: the handler may replace the events it came from.
    const AdEvents::Handler handler = it->second.*which;
    if (handler) handler(adUnit);
}

std::shared_ptr<const HouseAdCard> SimulatedAdNetwork::pickCard() {
    if (cards_.empty()) return nullptr;
    return cards_[static_cast<std::size_t>(random_.range(0, static_cast<int>(cards_.size())))];
}

void SimulatedAdNetwork::load(AdFormat format, const std::string& adUnit) {
    if (!initialized_) {
        beforeInit_.push_back([this, format, adUnit] { load(format, adUnit); });
        return;
    }
    startLoad(format, adUnit);
}

void SimulatedAdNetwork::startLoad(AdFormat format, const std::string& adUnit) {
    const std::string key = readyKey(format, adUnit);
    // One ad per unit: a second request while one loads or waits is the same request.
    if (loading_[key] || ready_.count(key)) return;
    loading_[key] = true;
    // Whether the load is filled is drawn at the request, the card at the answer; with a fillRate
    // of 0.9 a draw of 0.95 ends in loadFailed. An empty card list fails the load too.
    const bool filled = random_.value() < settings_.fillRate;
    later(settings_.loadLatency, [this, format, adUnit, key, filled] {
        // Cleared before the handlers are told, so a loadFailed handler can ask for the same unit
        // again right away.
        loading_[key] = false;
        std::shared_ptr<const HouseAdCard> card = filled ? pickCard() : nullptr;
        if (!card) {
            tell(format, &AdEvents::loadFailed, adUnit);
            return;
        }
        ready_[key] = std::move(card);
        tell(format, &AdEvents::loaded, adUnit);
    });
}

bool SimulatedAdNetwork::isReady(AdFormat format, const std::string& adUnit) const {
    return ready_.count(readyKey(format, adUnit)) > 0;
}

void SimulatedAdNetwork::show(AdFormat format, const std::string& adUnit) {
    const std::string key = readyKey(format, adUnit);
    auto it = ready_.find(key);
    // One full-screen ad at a time; a second waits for nobody.
    if (it == ready_.end() || fullScreen_) {
        later(0.0, [this, format, adUnit] { tell(format, &AdEvents::displayFailed, adUnit); });
        return;
    }
    std::shared_ptr<const HouseAdCard> card = it->second;
    // The ad is spent here, before the failure draw, so after a failed display the unit needs a
    // new load.
    ready_.erase(it);
    if (random_.value() < settings_.failureRate) {
        later(0.0, [this, format, adUnit] { tell(format, &AdEvents::displayFailed, adUnit); });
        return;
    }
    fullScreen_ = FullScreen{format, adUnit, std::move(card), 0.0, false};
    later(0.0, [this, format, adUnit] { tell(format, &AdEvents::displayed, adUnit); });
}

bool SimulatedAdNetwork::closable() const {
    if (!fullScreen_) return false;
    // A video may be left at any time, at the price of its reward.
    return fullScreen_->format == AdFormat::Rewarded || fullScreen_->elapsed >= settings_.interstitialCloseDelay;
}

int SimulatedAdNetwork::secondsLeft() const {
    if (!fullScreen_) return 0;
    const double left = fullScreenLength(*fullScreen_, settings_) - fullScreen_->elapsed;
    // Rounded up, so with 2.5 s to go it gives 3, and it reaches 0 just when the countdown is
    // over.
    return left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
}

float SimulatedAdNetwork::progress() const {
    if (!fullScreen_) return 0.0f;
    const double length = fullScreenLength(*fullScreen_, settings_);
    return length > 0.0 ? static_cast<float>(std::min(1.0, fullScreen_->elapsed / length)) : 1.0f;
}

bool SimulatedAdNetwork::close() {
    if (!closable()) return false;
    // A copy, since the reset destroys the ad whose format and unit the answer still needs. With
    // the video gone, advance no longer counts toward its reward.
    const FullScreen closed = *fullScreen_;
    fullScreen_.reset();
    later(0.0, [this, closed] { tell(closed.format, &AdEvents::hidden, closed.adUnit); });
    return true;
}

void SimulatedAdNetwork::createAdView(AdFormat format, const std::string& adUnit, AdPosition position) {
    // Views are kept by unit alone, so creating one again for the same unit changes the existing
    // view and starts another load.
    AdView& view = views_[adUnit];
    view.format = format;
    view.position = position;
    if (!initialized_) {
        beforeInit_.push_back([this, adUnit] { loadView(adUnit); });
        return;
    }
    loadView(adUnit);
}

void SimulatedAdNetwork::loadView(const std::string& adUnit) {
    const bool filled = random_.value() < settings_.fillRate;
    later(settings_.loadLatency, [this, adUnit, filled] {
        auto it = views_.find(adUnit);
        if (it == views_.end()) return;
        std::shared_ptr<const HouseAdCard> card = filled ? pickCard() : nullptr;
        if (!card) {
            tell(it->second.format, &AdEvents::loadFailed, adUnit);
            // A view keeps trying by itself, as real banners refresh.
            loadView(adUnit);
            return;
        }
        it->second.card = std::move(card);
        it->second.loaded = true;
        tell(it->second.format, &AdEvents::loaded, adUnit);
    });
}

void SimulatedAdNetwork::setAdViewBackground(const std::string& adUnit, const Vec4& color) {
    auto it = views_.find(adUnit);
    if (it != views_.end()) it->second.background = color;
}

void SimulatedAdNetwork::showAdView(const std::string& adUnit) {
    auto it = views_.find(adUnit);
    if (it != views_.end()) it->second.visible = true;
}

void SimulatedAdNetwork::hideAdView(const std::string& adUnit) {
    auto it = views_.find(adUnit);
    if (it != views_.end()) it->second.visible = false;
}

void SimulatedAdNetwork::advance(double seconds) {
    clock_ += std::max(0.0, seconds);
    if (fullScreen_ && fullScreen_->format == AdFormat::Rewarded && !fullScreen_->rewarded) {
        fullScreen_->elapsed += seconds;
        if (fullScreen_->elapsed >= settings_.rewardedSeconds) {
            // Set so the reward is queued once. The answer is due at the current clock_, so it
            // fires within this same call.
            fullScreen_->rewarded = true;
            const std::string unit = fullScreen_->adUnit;
            later(0.0, [this, unit] { tell(AdFormat::Rewarded, &AdEvents::rewardReceived, unit); });
        }
    } else if (fullScreen_) {
        fullScreen_->elapsed += seconds;
    }
    // Answers due now, in the order they were queued; those they queue wait for the next call.
    std::vector<Pending> due;
    // Gathers the due answers at the back: with clock_ at 5, due times 4, 6, 5 become 6, 4, 5, and
    // split points at the 4.
    auto split =
        std::stable_partition(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.due > clock_; });
    // Taken out of pending_ before the first one fires, because a handler may call load or show,
    // which append to pending_.
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Pending& p : due)
        p.fire();
}

}  // namespace sl
