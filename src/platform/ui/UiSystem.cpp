/*
 * Places the objects of all active canvases in a flat list of nodes, then uses that list to find
 * what a pointer hits, to choose the next widget to focus and to draw. Calls that need positions
 * run layout first, so they see the scene as it is now, and node pointers hold only until the next
 * layout. List order is the stacking order: drawing reads it forwards, hit tests backwards.
 * Presses, hover, focus, the last selection and the edited field outlive a call, and are kept as
 * handles that are checked for null before use.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/UiCanvas.hpp"
#include "platform/ui/UiElement.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiRawImage.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSelectable.hpp"
#include "platform/ui/UiTouchOnly.hpp"
#include "platform/ui/UiTween.hpp"
#include "platform/ui/Utf8.hpp"

namespace sl {

namespace {

/// The pointer id `pressAt` uses; device ids are never negative.
constexpr std::int64_t kScriptedPointer = -1;

/// How much a step sideways counts against a candidate, compared with a step in the direction.
constexpr float kSidewaysWeight = 2.0f;

bool blocksPointer(const GameObject& object) {
    for (const auto& b : object.behaviours())
        if (const auto* e = dynamic_cast<const UiElement*>(b.get()); e && e->enabled() && e->blocksPointer())
            return true;
    return false;
}

/// The widget that a pointer on `object` works: the nearest selectable on it or above it within
/// its canvas.
UiSelectable* selectableOf(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        if (auto* s = o->getComponent<UiSelectable>(); s && s->enabled()) return s;
        // The canvas's own object is checked before the climb stops, so a selectable above the
        // canvas is not found.
        if (o->getComponent<UiCanvas>()) break;
    }
    return nullptr;
}

Vec2 directionOf(UiNavigation step) {
    switch (step) {
        // Window y grows downwards, so Up is negative.
        case UiNavigation::Up: return {0.0f, -1.0f};
        case UiNavigation::Down: return {0.0f, 1.0f};
        case UiNavigation::Left: return {-1.0f, 0.0f};
        case UiNavigation::Right: return {1.0f, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

}  // namespace

UiSystem::UiSystem(Engine& engine, std::vector<std::string> fontSearchPath)
    : engine_(engine), fonts_(std::move(fontSearchPath)) {}

void UiSystem::setViewport(const Vec2& windowPixels, const Vec4& safeMarginsPixels) {
    window_ = glm::max(windowPixels, Vec2(0.0f));
    safeMargins_ = glm::max(safeMarginsPixels, Vec4(0.0f));
}

// ---- layout ----

void UiSystem::layout() {
    nodes_.clear();
    for (GameObject* root : engine_.activeScene().roots)
        layoutCanvases(*root);
    // Persistent canvases are added last, so they are drawn over those of the active scene and win
    // hit tests against them.
    for (GameObject* root : engine_.persistentScene().roots)
        layoutCanvases(*root);
}

void UiSystem::layoutCanvases(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    const UiCanvas* canvas = object.getComponent<UiCanvas>();
    // layoutTree takes the whole subtree of an enabled canvas, so a canvas nested in it gets no
    // root box of its own. A disabled canvas is passed over and the search goes on among its
    // children.
    if (canvas && canvas->enabled()) {
        const Vec2 window = window_.value_or(canvas->referenceResolution());
        const Vec4 margins = window_ ? safeMargins_ : Vec4(0.0f);
        const UiBox root = canvas->rootBox(window, margins);
        const float scale = canvas->scaleFor(window);
        nodes_.push_back({&object, root, scale, 1.0f});
        for (GameObject* child : object.children())
            layoutTree(*child, root, scale, 1.0f);
        return;
    }
    for (GameObject* child : object.children())
        layoutCanvases(*child);
}

void UiSystem::layoutTree(GameObject& object, const UiBox& parentBox, float scale, float brightness) {
    // The object's own flag is enough: the canvas was checked with its ancestors, and the walk
    // ends at the first inactive object below it.
    if (!object.activeSelf()) return;
    // Leaving here drops the children too, so the whole group is neither drawn nor hit.
    if (const auto* touchOnly = object.getComponent<UiTouchOnly>(); touchOnly && touchOnly->enabled() && !touchInUse_)
        return;
    const UiRect* rect = object.getComponent<UiRect>();
    UiBox box = rect && rect->enabled() ? rect->place(parentBox, scale) : parentBox;
    // A tween swells the box about its centre with the scale of all inside it, so a button's
    // picture and label grow together, and brightens everything drawn there.
    if (const auto* tween = object.getComponent<UiTween>(); tween && tween->enabled()) {
        const float grow = tween->scale();
        const Vec2 half = box.size() * (0.5f * grow);
        // A box of 100 by 40 with a tween scale of 1.1 becomes 110 by 44 around the same centre.
        box = {box.center() - half, box.center() + half};
        scale *= grow;
        brightness *= tween->brightness();
    }
    // A parent goes in before its children and an earlier sibling before a later one, which puts
    // the later object on top.
    nodes_.push_back({&object, box, scale, brightness});
    for (GameObject* child : object.children())
        layoutTree(*child, box, scale, brightness);
}

const UiSystem::Node* UiSystem::hit(const Vec2& p) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
        if (it->box.contains(p) && blocksPointer(*it->object)) return &*it;
    return nullptr;
}

const UiSystem::Node* UiSystem::nodeOf(const GameObject& object) const {
    for (const Node& n : nodes_)
        if (n.object == &object) return &n;
    return nullptr;
}

// The topmost blocking object decides alone. If it leads to no selectable, or to one that cannot
// interact, the result is null and nothing beneath it gets the press.
UiSelectable* UiSystem::interactableAt(const Vec2& p) const {
    const Node* n = hit(p);
    UiSelectable* s = n ? selectableOf(n->object) : nullptr;
    return s && s->canInteract() ? s : nullptr;
}

std::optional<UiBox> UiSystem::boxOf(const GameObject& object) {
    layout();
    const Node* n = nodeOf(object);
    return n ? std::optional<UiBox>(n->box) : std::nullopt;
}

bool UiSystem::reachable(const UiSelectable& selectable) {
    layout();
    const Node* n = nodeOf(selectable.gameObject());
    // The hit object may be a child of the widget, since interactableAt climbs from it to the
    // selectable.
    return n && interactableAt(n->box.center()) == &selectable;
}

std::optional<PicturePoint> UiSystem::pictureAt(const Vec2& p) {
    layout();
    const Node* n = hit(p);
    const UiRawImage* image = n ? n->object->getComponent<UiRawImage>() : nullptr;
    if (!image || !image->enabled() || !image->pictureCamera() || n->box.size().x <= 0.0f || n->box.size().y <= 0.0f)
        return std::nullopt;
    // For a picture at (100, 50) of size 200 by 100, the point (150, 100) gives (0.25, 0.5); boxes
    // without width or height were turned away above.
    return PicturePoint{image->pictureCamera(), (p - n->box.min) / n->box.size()};
}

bool UiSystem::hitsWidget(const Vec2& p) {
    layout();
    return hit(p) != nullptr;
}

// ---- pointers ----

bool UiSystem::pointer(const PointerEvent& event) {
    layout();
    switch (event.kind) {
        case PointerEvent::Kind::Down: return pointerDown(event);
        case PointerEvent::Kind::Move: return pointerMove(event);
        case PointerEvent::Kind::Up: return pointerUp(event);
    }
    return false;
}

std::vector<UiSystem::Press>::iterator UiSystem::pressOf(std::int64_t id) {
    return std::find_if(presses_.begin(), presses_.end(), [id](const Press& p) { return p.id == id; });
}

bool UiSystem::pointerDown(const PointerEvent& event) {
    const bool overWidget = hit(event.position) != nullptr;
    UiSelectable* target = interactableAt(event.position);
    // A press anywhere but on the field being edited ends that edit.
    focusField(dynamic_cast<UiInputField*>(target));
    // A second press with the same id replaces the first, so presses_ holds at most one entry per
    // pointer.
    if (auto stale = pressOf(event.id); stale != presses_.end()) presses_.erase(stale);
    // A press on a panel or a disabled widget still counts as taken, which keeps it from the game
    // although no press is stored.
    if (!target) return overWidget;
    presses_.push_back({event.id, target});
    selected_ = target;
    target->setPressed(true);
    // The widget gets its own box, not that of the child that was hit. The node exists because
    // selectableOf climbs no higher than the canvas, and layout added each object on that path.
    target->pointerDown(nodeOf(target->gameObject())->box, event.position);
    return true;
}

bool UiSystem::pointerMove(const PointerEvent& event) {
    // A held pointer stays with its widget wherever it moves. The move counts as taken even if
    // that widget is gone or disabled, so a drag does not pass to the game halfway.
    if (auto press = pressOf(event.id); press != presses_.end()) {
        UiSelectable* target = press->target.get();
        const Node* n = target ? nodeOf(target->gameObject()) : nullptr;
        if (n && target->canInteract()) target->pointerDrag(n->box, event.position);
        return true;
    }
    if (!event.touch) setHovered(interactableAt(event.position));
    return hit(event.position) != nullptr;
}

bool UiSystem::pointerUp(const PointerEvent& event) {
    const bool overWidget = hit(event.position) != nullptr;
    UiSelectable* under = interactableAt(event.position);
    if (event.touch) setHovered(nullptr);
    auto press = pressOf(event.id);
    if (press == presses_.end()) return overWidget;
    UiSelectable* target = press->target.get();
    // The target is read before this because erasing invalidates the iterator. The press goes
    // before the widget's code runs, so a call back into this system no longer finds it.
    presses_.erase(press);
    if (target) {
        target->setPressed(false);
        target->pointerUp(target == under);  // a click may load a scene: nothing of the layout is used after it
    }
    return true;
}

bool UiSystem::pressAt(const Vec2& p) {
    const PointerEvent down{PointerEvent::Kind::Down, kScriptedPointer, p, true};
    pointer(down);
    // Asked between the two events because the release removes the press. The result of pointer
    // would not do, as it is also true over a panel that blocks pointers without being a widget.
    const bool pressed = pressOf(kScriptedPointer) != presses_.end();
    PointerEvent up = down;
    up.kind = PointerEvent::Kind::Up;
    pointer(up);
    return pressed;
}

void UiSystem::setHovered(UiSelectable* selectable) {
    // The old widget is told only when the hover really moves, so staying on the same one does not
    // switch its look off and on.
    if (UiSelectable* old = hovered_.get(); old && old != selectable) old->setHovered(false);
    hovered_ = selectable;
    if (selectable) selectable->setHovered(true);
}

// ---- navigation ----

void UiSystem::setFocus(UiSelectable* selectable) {
    if (UiSelectable* old = focus_.get(); old && old != selectable) old->setFocused(false);
    // Clearing the focus leaves selected_ alone, so the last used control stays known.
    focus_ = selectable;
    if (selectable) {
        selectable->setFocused(true);
        selected_ = selectable;
    }
}

bool UiSystem::navigate(UiNavigation step) {
    if (step == UiNavigation::Back) return false;
    layout();
    if (step == UiNavigation::Submit) {
        if (UiInputField* field = editableField()) {
            // Enter confirms the text: the edit ends, then the field's own submit calls run.
            focusField(nullptr);
            field->submit();
            return true;
        }
    }
    struct Candidate {
        UiSelectable* selectable;
        Vec2 center;
    };
    std::vector<Candidate> candidates;
    const Candidate* current = nullptr;
    for (const Node& n : nodes_) {
        auto* s = n.object->getComponent<UiSelectable>();
        if (!s || !s->navigable() || !s->canInteract()) continue;
        candidates.push_back({s, n.box.center()});
    }
    // The list is complete by now, so a pointer into it stays valid. A focused widget that was
    // disabled, hidden or destroyed is not in the list and leaves current null.
    for (const Candidate& c : candidates)
        if (c.selectable == focus_.get()) current = &c;

    if (!current) {
        // Nothing focused yet (or the focus went away): start at the top-left button.
        const auto first = std::min_element(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            return a.center.y != b.center.y ? a.center.y < b.center.y : a.center.x < b.center.x;
        });
        // This step only sets the focus: even a Submit presses nothing until the next call.
        // Without candidates the focus is cleared and the result is false.
        setFocus(first == candidates.end() ? nullptr : first->selectable);
        return first != candidates.end();
    }
    if (step == UiNavigation::Submit) {
        current->selectable->submit();
        return true;
    }
    const Vec2 direction = directionOf(step);
    // Left and Right go to the focused widget first, and the focus moves only if it declines them.
    if (direction.y == 0.0f && current->selectable->step(static_cast<int>(direction.x))) return true;
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : candidates) {
        const Vec2 offset = c.center - current->center;
        const float along = glm::dot(offset, direction);
        if (c.selectable == current->selectable || along <= 0.0f) continue;
        const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Going Right, a widget 100 along and 40 aside scores 100 + 2 * 40 = 180 and loses to one
        // 150 straight ahead.
        const float score = along + kSidewaysWeight * sideways;
        if (score < bestScore) best = &c, bestScore = score;
    }
    if (!best) return false;
    setFocus(best->selectable);
    return true;
}

// ---- text entry ----

void UiSystem::focusField(UiInputField* field) {
    UiInputField* old = field_.get();
    // Tapping the field already being edited changes nothing, so its edit goes on.
    if (old == field) return;
    // Replaced before endEdit runs, so code called from there already sees the new field.
    field_ = field;
    if (old) {
        old->setFocused(false);
        old->endEdit();
    }
    if (field) field->setFocused(true);
}

UiInputField* UiSystem::editableField() {
    UiInputField* field = field_.get();
    if (field && !field->canInteract()) {
        // Its panel closed under it: the edit ends without a word.
        field->setFocused(false);
        field_ = nullptr;
        return nullptr;
    }
    return field;
}

// Only reports: a field that can no longer interact stays in field_ until editableField or
// focusField lets go of it.
bool UiSystem::wantsTextInput() const {
    const UiInputField* field = field_.get();
    return field && field->canInteract();
}

void UiSystem::textInput(std::string_view utf8Text) {
    UiInputField* field = editableField();
    if (!field) return;
    if (!utf8::isValid(utf8Text)) {
        Log::warning("ui: typed text is not valid UTF-8; ignored");
        return;
    }
    field->insert(utf8Text);
}

void UiSystem::backspace() {
    if (UiInputField* field = editableField()) field->deleteBackward();
}

// ---- drawing ----

void UiSystem::build(UiDrawList& out) {
    out.clear();
    layout();
    UiDrawContext context{out, 1.0f, fonts_, sprites_, text_};
    for (const Node& n : nodes_) {
        context.scale = n.scale;
        // Marks where this node's quads begin, so the brightening below leaves earlier nodes
        // alone. An index stays valid when the vector grows.
        const std::size_t first = out.quads.size();
        for (const auto& b : n.object->behaviours())
            if (auto* e = dynamic_cast<UiElement*>(b.get()); e && e->enabled()) e->draw(n.box, context);
        if (n.brightness != 1.0f)
            for (std::size_t i = first; i < out.quads.size(); ++i) {
                Vec4& color = out.quads[i].color;
                // Brightness 1.5 turns (0.8, 0.4, 0.2) into (1.0, 0.6, 0.3), the first channel
                // stopping at 1; alpha is kept so that a pulse does not change how see-through the
                // widget is.
                color = Vec4(glm::min(Vec3(color) * n.brightness, Vec3(1.0f)), color.a);
            }
    }
}

}  // namespace sl
