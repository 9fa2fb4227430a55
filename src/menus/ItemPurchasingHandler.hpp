#pragma once

#include <memory>
#include <string>

#include "menus/ItemData.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {

class MenuManager;
namespace profile {
struct IntKey;
}

/// The menu's coin packs for rewarded videos: a popup that offers the packs, a message panel that
/// types the offer and the progress with a click per character, and the pack's cash once enough
/// videos are watched. A pack's count of watched videos is kept in the profile under its name.
/// After the popup or the message panel closes, a short cover shows an interstitial.
class ItemPurchasingHandler final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ItemPurchasingHandler";
    static void describe(ClassBuilder<ItemPurchasingHandler>& c);

    /// The menu's handler from its first frame on; null before that and once the menu is gone.
    static ItemPurchasingHandler* Instance();

    /// Opens the popup with the large banner.
    void ShowInAppPopup();
    /// Closes the popup behind the loading cover, then the small banner in place of the large.
    void HideInAppPopup();
    /// Offers the pack named `item` in the message panel; a name no pack has does nothing.
    void PurchaseItem(const std::string& item);
    /// Asks for a rewarded video for the offered pack; offline, the no-internet panel instead.
    void PurchaseByRewardedVideo();
    /// Counts one watched video for the offered pack and pays the pack once its count is reached.
    void OnRewardedAdComplete();
    /// Opens the message panel over the hidden menu panels and types `msg`.
    void DisplayMessagePanel(const std::string& msg);
    /// Closes the message panel back to the menu panel last shown, behind the loading cover.
    void CloseMessagePanel();
    /// Closes the no-internet panel.
    void CloseNoInternetPanel();
    /// Types `msg` from its first character, which comes at once and without a click.
    void StartWriting(const std::string& msg);
    /// Types the next character with a click and schedules the one after.
    void Writer();
    /// Empties the message text.
    void Clear();
    /// Stops the typing and silences it; the message is emptied.
    void StopTypingSound();
    /// Turns the typing sound up to full.
    void PlayTypingSound();
    /// Schedules `Writer` a moment from now.
    void Wait();

    float typingspeed = 0.05f;
    float waitRepeat = 1.0f;
    std::string message;
    bool stopWriting = false;
    bool repeat = false;
    std::string itemName;
    bool isGettingReward = false;

protected:
    void start() override;

private:
    /// The loading cover's pause: an interstitial halfway, then the cover goes.
    Routine WaitForNext();
    /// Types the character at `index`, with a click at the sound-effects volume or silent.
    void writeNext(bool click);
    /// A pack found by its fixed name: its record and the profile key of its count.
    struct Pack {
        ItemData* data = nullptr;
        const profile::IntKey* counter = nullptr;
    };
    /// The pack named `item`; an empty one when no pack has that name.
    Pack pack(const std::string& item);

    static BehaviourRef<ItemPurchasingHandler> instance_;

    ObjectRef canvas;
    BehaviourRef<UiText> messageText;
    std::shared_ptr<const AudioClip> typingClip;
    BehaviourRef<AudioSource> audioSource;
    int index = 0;
    ItemData unlockGoldPack1;
    ItemData unlockGoldPack2;
    ItemData unlockGoldPack3;
    ItemData unlockGoldPack4;
    BehaviourRef<MenuManager> menuManager;
    ObjectRef noInternetPanel;
    ObjectRef inAppPopupPanel;
    ObjectRef loadingPanel;
};

}  // namespace sl
