/*
 * Runs the offer of coin packs for watched videos. PurchaseItem remembers the pack's name and
 * types the offer, PurchaseByRewardedVideo asks for a video, and OnRewardedAdComplete counts it in
 * the profile, then either types what remains or pays through MenuManager and closes the panel.
 * The steps are tied together by itemName, so a reward counts only after PurchaseItem has named a
 * pack. The typing is a chain of delayed Writer calls that share message, index and stopWriting.
 * Closing the popup or the message panel ends in WaitForNext, which takes the loading cover away.
 */
#include "menus/ItemPurchasingHandler.hpp"

#include "flow/ProfileKeys.hpp"
#include "menus/MenuManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/SceneInstance.hpp"
#include "platform/os/Reachability.hpp"
#include "platform/ui/Utf8.hpp"
#include "services/AdsCall.hpp"

#include <algorithm>

namespace sl {
namespace {

// The typing chain is registered, scheduled and cancelled through these two constants, so a cancel
// cannot miss a pending call over a differing name.
constexpr Message<> kWriter{"Writer"};
constexpr Message<std::string> kStartWriting{"StartWriting"};
// The popup counter's value once the popup has had its showing at the first menu start.
constexpr int kPopupShownOnce = 1;
// `Wait` resumes the typing after this many seconds.
constexpr double kWaitSeconds = 0.02;
// The loading cover's pause: the interstitial comes after the first half, the cover goes after both.
constexpr double kCoverHalfSeconds = 0.5;

}  // namespace

BehaviourRef<ItemPurchasingHandler> ItemPurchasingHandler::instance_;

void ItemPurchasingHandler::describe(ClassBuilder<ItemPurchasingHandler>& c) {
    c.field("canvas", &ItemPurchasingHandler::canvas);
    c.field("messageText", &ItemPurchasingHandler::messageText);
    c.field("typingClip", &ItemPurchasingHandler::typingClip);
    c.field("audioSource", &ItemPurchasingHandler::audioSource);
    c.field("typingspeed", &ItemPurchasingHandler::typingspeed);
    c.field("waitRepeat", &ItemPurchasingHandler::waitRepeat);
    c.runtime("message", &ItemPurchasingHandler::message);
    c.runtime("index", &ItemPurchasingHandler::index);
    c.runtime("stopWriting", &ItemPurchasingHandler::stopWriting);
    c.field("repeat", &ItemPurchasingHandler::repeat);
    c.runtime("itemName", &ItemPurchasingHandler::itemName);
    c.field("unlockGoldPack1", &ItemPurchasingHandler::unlockGoldPack1);
    c.field("unlockGoldPack2", &ItemPurchasingHandler::unlockGoldPack2);
    c.field("unlockGoldPack3", &ItemPurchasingHandler::unlockGoldPack3);
    c.field("unlockGoldPack4", &ItemPurchasingHandler::unlockGoldPack4);
    c.runtime("menuManager", &ItemPurchasingHandler::menuManager);
    c.field("noInternetPanel", &ItemPurchasingHandler::noInternetPanel);
    c.field("inAppPopupPanel", &ItemPurchasingHandler::inAppPopupPanel);
    c.field("loadingPanel", &ItemPurchasingHandler::loadingPanel);
    c.runtime("isGettingReward", &ItemPurchasingHandler::isGettingReward);

    c.op("ShowInAppPopup", &ItemPurchasingHandler::ShowInAppPopup);
    c.op("HideInAppPopup", &ItemPurchasingHandler::HideInAppPopup);
    c.op("PurchaseItem", &ItemPurchasingHandler::PurchaseItem);
    c.op("PurchaseByRewardedVideo", &ItemPurchasingHandler::PurchaseByRewardedVideo);
    c.op("OnRewardedAdComplete", &ItemPurchasingHandler::OnRewardedAdComplete);
    c.op("DisplayMessagePanel", &ItemPurchasingHandler::DisplayMessagePanel);
    c.op("CloseMessagePanel", &ItemPurchasingHandler::CloseMessagePanel);
    c.op("CloseNoInternetPanel", &ItemPurchasingHandler::CloseNoInternetPanel);
    c.op(kStartWriting, &ItemPurchasingHandler::StartWriting);
    c.op(kWriter, &ItemPurchasingHandler::Writer);
    c.op("Clear", &ItemPurchasingHandler::Clear);
    c.op("StopTypingSound", &ItemPurchasingHandler::StopTypingSound);
    c.op("PlayTypingSound", &ItemPurchasingHandler::PlayTypingSound);
    c.op("Wait", &ItemPurchasingHandler::Wait);
}

ItemPurchasingHandler* ItemPurchasingHandler::Instance() {
    return sceneInstance(instance_, InstanceLookup::SetWhenCreated);
}

void ItemPurchasingHandler::start() {
    setActiveIfPresent(canvas, false);
    instance_ = this;
    setActiveIfPresent(inAppPopupPanel, false);
    setActiveIfPresent(noInternetPanel, false);
    // MenuManager publishes itself in awake, so this lookup does not depend on which of the two
    // objects starts first.
    menuManager = MenuManager::Instance();
    // A counter of 0 means the popup has not had its first showing. Writing 1 afterwards keeps
    // later menu starts from opening it here; MenuManager's mode panel then moves the counter
    // between 2 and 3.
    if (profile::get(prefs(), profile::InPopupShow) == 0) {
        ShowInAppPopup();
        profile::set(prefs(), profile::InPopupShow, kPopupShownOnce);
    }
}

ItemPurchasingHandler::Pack ItemPurchasingHandler::pack(const std::string& item) {
    // The packs go by these names whatever the scene calls them; each name is its count's key too.
    const Pack packs[] = {{&unlockGoldPack1, &profile::Get10000Coins},
                          {&unlockGoldPack2, &profile::Get20000Coins},
                          {&unlockGoldPack3, &profile::Get30000Coins},
                          {&unlockGoldPack4, &profile::Get40000Coins}};
    // The match is exact. The result points at this object's members and the profile keys, not
    // into the local table, so it stays usable after the return.
    for (const Pack& p : packs)
        if (p.counter->name == item) return p;
    // Callers test `data` for null before they touch the counter.
    return {};
}

void ItemPurchasingHandler::ShowInAppPopup() {
    setActiveIfPresent(inAppPopupPanel, true);
    if (AdsCall* ads = AdsCall::Instance()) ads->ShowLargeBanner();
}

void ItemPurchasingHandler::HideInAppPopup() {
    setActiveIfPresent(inAppPopupPanel, false);
    setActiveIfPresent(loadingPanel, true);
    // The routine begins with a half-second wait, so the banner swap below is done before the
    // interstitial is asked for.
    startRoutine(WaitForNext());
    if (AdsCall* ads = AdsCall::Instance()) {
        ads->HideLargeBanner();
        ads->ShowSmallBanner();
    }
}

void ItemPurchasingHandler::PurchaseItem(const std::string& item) {
    // The name is stored before it is checked, so an unknown one also ends the former offer:
    // OnRewardedAdComplete then finds no pack and counts nothing.
    itemName = item;
    const Pack offered = pack(item);
    if (!offered.data) return;
    // A count past the pack's number (the number lowered since) still pays on the next video.
    const int needed = std::max(1, offered.data->noOfAds - profile::get(prefs(), *offered.counter));
    // For a pack of 3 videos with 1 counted, this says "watch 2 ADs"; with 5 counted, 3 - 5 is
    // negative and the maximum makes it 1.
    DisplayMessagePanel(item + ": watch " + std::to_string(needed) + " ADs");
}

void ItemPurchasingHandler::DisplayMessagePanel(const std::string& msg) {
    setActiveIfPresent(canvas, true);
    StartWriting(msg);
    if (AdsCall* ads = AdsCall::Instance()) {
        ads->ShowSmallBanner();
        ads->ShowLargeBanner();
    }
    // Hiding the panels leaves lastActivePanelNo alone, and CloseMessagePanel relies on that to
    // find its way back.
    if (MenuManager* menu = menuManager.get()) menu->DisableAllPanels();
}

void ItemPurchasingHandler::PurchaseByRewardedVideo() {
    AdsCall* ads = AdsCall::Instance();
    if (Reachability::online()) {
        // The facade's reward dispatch counts the video while this is set, even for a later video.
        isGettingReward = true;
        if (ads) ads->ShowAdmob_VideoRewarded();
        return;
    }
    // Offline the offer stays open: itemName and the stored count are untouched, so the request
    // can simply be made again.
    setActiveIfPresent(noInternetPanel, true);
    if (ads) {
        ads->HideLargeBanner();
        ads->ShowSmallBanner();
        ads->ShowLargeBanner();
    }
}

void ItemPurchasingHandler::OnRewardedAdComplete() {
    const Pack offered = pack(itemName);
    if (!offered.data) return;
    // The count goes to the profile before anything is decided, so progress towards a pack does
    // not live in this object. For a pack of 3, a stored 1 becomes 2 and the panel says 1 remains;
    // a stored 2 becomes 3 and the pack pays.
    profile::add(prefs(), *offered.counter, 1);
    const int watched = profile::get(prefs(), *offered.counter);
    if (watched >= offered.data->noOfAds) {
        if (MenuManager* menu = menuManager.get()) menu->FreeCashReward(offered.data->cash);
        // Starting again from zero lets the same pack be earned once more; videos beyond its
        // number are not carried over.
        profile::set(prefs(), *offered.counter, 0);
        CloseMessagePanel();
        return;
    }
    DisplayMessagePanel(" Remaining " + std::to_string(offered.data->noOfAds - watched) + " ADs To " + itemName);
}

void ItemPurchasingHandler::CloseMessagePanel() {
    setActiveIfPresent(canvas, false);
    if (AdsCall* ads = AdsCall::Instance()) {
        ads->HideLargeBanner();
        ads->ShowSmallBanner();
        ads->HideLargeBanner();
    }
    // This is a normal panel entry with its side effects: coming back to the mode panel after
    // DisplayMessagePanel hid everything moves the popup counter on.
    if (MenuManager* menu = menuManager.get()) menu->EnablePanel(menu->lastActivePanelNo);
    setActiveIfPresent(loadingPanel, true);
    startRoutine(WaitForNext());
}

void ItemPurchasingHandler::CloseNoInternetPanel() {
    setActiveIfPresent(noInternetPanel, false);
}

Routine ItemPurchasingHandler::WaitForNext() {
    co_await wait(kCoverHalfSeconds);
    // The facade is looked up after the pause instead of being held across it, so one that has
    // gone by then is skipped.
    if (AdsCall* ads = AdsCall::Instance()) ads->ShowShuffle_AdmobInterstitial();
    co_await wait(kCoverHalfSeconds);
    setActiveIfPresent(loadingPanel, false);
}

void ItemPurchasingHandler::StartWriting(const std::string& msg) {
    // A new message replaces the one being typed: one chain of characters at a time.
    cancelInvoke(kWriter);
    cancelInvoke(kStartWriting);
    message = msg;
    stopWriting = false;
    Clear();
    index = 0;
    // The state above must be ready first: writeNext returns at once while stopWriting is set, and
    // it appends the character at index to whatever text is showing.
    writeNext(false);
    // The first character is silent; each later click sets the volume again before it plays.
    if (AudioSource* source = audioSource.get()) source->setVolume(0.0f);
}

void ItemPurchasingHandler::Writer() {
    writeNext(true);
}

void ItemPurchasingHandler::writeNext(bool click) {
    // A Writer that was already scheduled when the typing stopped ends here, without typing or
    // scheduling another.
    if (stopWriting) return;
    const std::size_t length = utf8::codePointCount(message);
    if (static_cast<std::size_t>(index) < length) {
        // Characters are code points: a multi-byte one is typed whole.
        const std::string_view typed = utf8::prefix(message, static_cast<std::size_t>(index));
        // The new character is the difference between two prefixes. In "héy" at index 1 the
        // prefixes are "h" (1 byte) and "hé" (3 bytes), so both bytes of "é" are appended
        // together.
        const std::string_view withNext = utf8::prefix(message, static_cast<std::size_t>(index) + 1);
        if (UiText* text = messageText.get()) text->setText(text->text() + std::string(withNext.substr(typed.size())));
        ++index;
        invoke(kWriter, typingspeed);
        // Our one-shots keep the volume they start with, so the volume is set before the click.
        AudioSource* source = audioSource.get();
        if (source && click) {
            source->setVolume(profile::get(prefs(), profile::sfxvolume));
            source->playOneShot(typingClip);
        }
        return;
    }
    // Reached one step after the last character, or at once for an empty message. With repeat set,
    // the whole message starts over after waitRepeat seconds.
    if (repeat) invoke(kStartWriting, waitRepeat, message);
}

void ItemPurchasingHandler::Clear() {
    if (UiText* text = messageText.get()) text->setText("");
}

void ItemPurchasingHandler::StopTypingSound() {
    if (AudioSource* source = audioSource.get()) source->setVolume(0.0f);
    // The pending Writer is not cancelled but made harmless by this flag. StartWriting clears the
    // flag, which is why a scheduled restart has to be cancelled as well.
    stopWriting = true;
    // A typing about to start over would fill the emptied panel again.
    cancelInvoke(kStartWriting);
    Clear();
    index = 0;
    message.clear();
}

void ItemPurchasingHandler::PlayTypingSound() {
    // Full volume lasts only until the next typed click, which puts the profile's sound-effects
    // volume back.
    if (AudioSource* source = audioSource.get()) source->setVolume(1.0f);
}

void ItemPurchasingHandler::Wait() {
    // The typing goes on from the current index; while stopWriting is set the call does nothing.
    invoke(kWriter, kWaitSeconds);
}

}  // namespace sl
