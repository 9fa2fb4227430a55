#include "platform/ads/HouseAdOverlay.hpp"

#include <cmath>

#include "platform/ads/SimulatedAdNetwork.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiCanvas.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiText.hpp"

namespace sl {
namespace {

// Reference pixels of the overlay's canvas (1920 x 1080).
const Vec2 kBannerSize{1100.0f, 130.0f};
// The medium rectangle keeps the classic 6:5 shape, small enough for the margin beside a panel.
const Vec2 kMRecSize{330.0f, 275.0f};
const Vec2 kCloseSize{220.0f, 100.0f};
const Vec4 kWhite{1.0f};
const Vec4 kShade{0.02f, 0.02f, 0.04f, 0.96f};

// The anchor point (and pivot) of a view at `position`: (0, 0) top left, (1, 1) bottom right.
Vec2 anchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::TopLeft: return {0.0f, 0.0f};
        case AdPosition::TopCenter: return {0.5f, 0.0f};
        case AdPosition::TopRight: return {1.0f, 0.0f};
        case AdPosition::Centered: return {0.5f, 0.5f};
        case AdPosition::CenterLeft: return {0.0f, 0.5f};
        case AdPosition::CenterRight: return {1.0f, 0.5f};
        case AdPosition::BottomLeft: return {0.0f, 1.0f};
        case AdPosition::BottomCenter: return {0.5f, 1.0f};
        case AdPosition::BottomRight: return {1.0f, 1.0f};
    }
    return {0.5f, 0.0f};
}

UiRect& place(Engine& engine, GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
              Vec2 size) {
    UiRect& rect = engine.addBehaviour<UiRect>(object);
    rect.setAnchors(anchorMin, anchorMax);
    rect.setPivot(pivot);
    rect.setPosition(position);
    rect.setSize(size);
    return rect;
}

UiText& label(Engine& engine, GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
              float fontSize, bool bold) {
    GameObject& object = engine.createObject(name, &parent);
    place(engine, object, anchorMin, anchorMax, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    UiText& text = engine.addBehaviour<UiText>(object);
    text.setFontSize(fontSize);
    text.setBold(bold);
    text.setColor(kWhite);
    text.setAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    return text;
}

// A card of `size` with a title line and a text line; hidden until the network fills it.
GameObject& card(Engine& engine, GameObject& parent, const std::string& name, Vec2 size) {
    GameObject& object = engine.createObject(name, &parent);
    place(engine, object, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, size);
    engine.addBehaviour<UiImage>(object);
    // The banner is wide and flat, the rectangle narrow: the narrow one takes the smaller type.
    const bool narrow = size.x < 600.0f;
    label(engine, object, "Title", {0.05f, 0.05f}, {0.95f, 0.5f}, narrow ? 36.0f : 44.0f, true);
    label(engine, object, "Text", {0.05f, 0.5f}, {0.95f, 0.95f}, narrow ? 24.0f : 28.0f, false);
    object.setActive(false);
    return object;
}

void fillCard(GameObject& object, const HouseAdCard* houseCard) {
    if (!houseCard) return;
    if (auto* image = object.getComponent<UiImage>()) image->setColor(houseCard->color);
    if (GameObject* title = object.findChild("Title"))
        if (auto* text = title->getComponent<UiText>()) text->setText(houseCard->title);
    if (GameObject* body = object.findChild("Text"))
        if (auto* text = body->getComponent<UiText>()) text->setText(houseCard->text);
}

}  // namespace

void HouseAdOverlay::describe(ClassBuilder<HouseAdOverlay>& c) {
    c.op("Close", &HouseAdOverlay::Close);
}

HouseAdOverlay& HouseAdOverlay::install(Engine& engine, SimulatedAdNetwork& network) {
    GameObject& object = engine.createObject("HouseAds");
    engine.dontDestroyOnLoad(object);
    HouseAdOverlay& overlay = engine.addBehaviour<HouseAdOverlay>(object);
    overlay.network_ = &network;
    overlay.build();
    return overlay;
}

void HouseAdOverlay::build() {
    Engine& e = engine();
    e.addBehaviour<UiCanvas>(gameObject());
    banner_ = &card(e, gameObject(), "Banner", kBannerSize);
    mrec_ = &card(e, gameObject(), "MRec", kMRecSize);

    fullScreen_ = &e.createObject("FullScreen", &gameObject());
    place(e, *fullScreen_, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The shade takes every press, so nothing under the ad is touched while it shows.
    e.addBehaviour<UiImage>(*fullScreen_).setColor(kShade);
    GameObject& cardObject = e.createObject("Card", fullScreen_);
    place(e, cardObject, {0.15f, 0.15f}, {0.85f, 0.8f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    fullCard_ = &e.addBehaviour<UiImage>(cardObject);
    fullTitle_ = &label(e, cardObject, "Title", {0.05f, 0.1f}, {0.95f, 0.45f}, 96.0f, true);
    fullText_ = &label(e, cardObject, "Text", {0.05f, 0.45f}, {0.95f, 0.8f}, 48.0f, false);
    GameObject& bar = e.createObject("Progress", &cardObject);
    place(e, bar, {0.05f, 0.88f}, {0.95f, 0.93f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    progress_ = &e.addBehaviour<UiImage>(bar);
    progress_->setColor(kWhite);
    progress_->setFillMethod(FillMethod::Horizontal);
    countdown_ = &label(e, *fullScreen_, "Countdown", {0.15f, 0.82f}, {0.85f, 0.92f}, 44.0f, false);

    close_ = &e.createObject("Close", fullScreen_);
    place(e, *close_, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 40.0f}, kCloseSize);
    e.addBehaviour<UiImage>(*close_).setColor({0.85f, 0.2f, 0.15f, 1.0f});
    UiButton& button = e.addBehaviour<UiButton>(*close_);
    button.addOnClick(OperationCall{ObjectRef(&gameObject()), std::string(kClassName), "Close", {}});
    label(e, *close_, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, 44.0f, true).setText("Close");
    fullScreen_->setActive(false);
}

void HouseAdOverlay::Close() {
    if (network_) network_->close();
    showFullScreen();
}

void HouseAdOverlay::update() {
    if (!network_) return;
    // The network lives in real time: a paused game still watches its ads to the end.
    network_->advance(time().unscaledDeltaTime);
    showViews();
    showFullScreen();
}

void HouseAdOverlay::showViews() {
    const SimulatedAdNetwork::AdView* shown[2] = {nullptr, nullptr};
    for (const auto& [unit, view] : network_->adViews()) {
        if (!view.visible || !view.loaded) continue;
        shown[view.format == AdFormat::MRec ? 1 : 0] = &view;
    }
    GameObject* objects[2] = {banner_, mrec_};
    for (int i = 0; i < 2; ++i) {
        const bool on = shown[i] != nullptr;
        if (on) {
            fillCard(*objects[i], shown[i]->card.get());
            if (auto* rect = objects[i]->getComponent<UiRect>()) {
                const Vec2 anchor = anchorOf(shown[i]->position);
                rect->setAnchors(anchor, anchor);
                rect->setPivot(anchor);
            }
        }
        if (objects[i]->activeSelf() != on) objects[i]->setActive(on);
    }
}

void HouseAdOverlay::holdGame(bool covered) {
    // A full-screen ad stops the game under it, as a phone stops a game an ad covers: nobody is
    // shot while the player reads a card. A scene that starts its clock meanwhile is held too, and
    // the clock the ad found running runs again when it closes.
    Engine& e = engine();
    if (covered) {
        if (e.time().timeScale == 0.0f) return;
        heldScale_ = e.time().timeScale;
        e.setTimeScale(0.0f);
    } else if (heldScale_) {
        e.setTimeScale(*heldScale_);
        heldScale_.reset();
    }
}

void HouseAdOverlay::showFullScreen() {
    const auto& ad = network_ ? network_->fullScreen() : std::nullopt;
    const bool on = ad.has_value();
    if (fullScreen_->activeSelf() != on) fullScreen_->setActive(on);
    holdGame(on);
    if (!on) return;
    const HouseAdCard* houseCard = ad->card.get();
    const bool video = ad->format == AdFormat::Rewarded;
    // The video's card breathes, so it reads as moving pictures.
    const float pulse = video ? 0.85f + 0.15f * std::sin(static_cast<float>(ad->elapsed) * 3.0f) : 1.0f;
    if (houseCard) {
        fullCard_->setColor({Vec3(houseCard->color) * pulse, 1.0f});
        fullTitle_->setText(houseCard->title);
        fullText_->setText(houseCard->text);
    }
    const int left = network_->secondsLeft();
    if (video)
        countdown_->setText(left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned");
    else
        countdown_->setText(left > 0 ? "Close in " + std::to_string(left) + " s" : "");
    progress_->gameObject().setActive(video);
    if (video) progress_->setFillAmount(network_->progress());
    close_->setActive(network_->closable());
}

}  // namespace sl
