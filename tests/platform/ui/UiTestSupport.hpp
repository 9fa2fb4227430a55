#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/PlatformClasses.hpp"
#include "platform/core/EngineTestSupport.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiCanvas.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace sl::test {

/// A headless engine with the platform's widgets, one canvas and the UI system over it, at the
/// reference resolution unless a test sets a viewport. Widgets get a `Target` called "Sink" to
/// call, so the journal shows what a click or a drag reached.
class UiTest : public ::testing::Test {
protected:
    UiTest() : UiTest(FontLibrary::defaultSearchPath()) {}
    explicit UiTest(std::vector<std::string> fontSearchPath)
        : engine_(registered(classes_), prefs_), ui_(engine_, std::move(fontSearchPath)) {
        journal().clear();
        canvas_ = &engine_.createObject("Canvas");
        engine_.addBehaviour<UiCanvas>(*canvas_);
        sink_ = &engine_.createObject("Sink");
        engine_.addBehaviour<Target>(*sink_);
    }
    ~UiTest() override { journal().clear(); }

    /// An object under `parent` (the canvas when null) with a box of `size` reference pixels whose
    /// top-left corner is at `topLeft` within the parent.
    GameObject& placed(std::string name, const Vec2& topLeft, const Vec2& size, GameObject* parent = nullptr) {
        GameObject& o = engine_.createObject(std::move(name), parent ? parent : canvas_);
        auto& rect = engine_.addBehaviour<UiRect>(o);
        rect.setAnchors(Vec2(0.0f), Vec2(0.0f));
        rect.setPivot(Vec2(0.0f));
        rect.setPosition(topLeft);
        rect.setSize(size);
        return o;
    }
    /// A button with an image whose click calls Sink.TakeText with the button's name.
    UiButton& button(std::string name, const Vec2& topLeft, const Vec2& size, GameObject* parent = nullptr) {
        GameObject& o = placed(name, topLeft, size, parent);
        engine_.addBehaviour<UiImage>(o);
        auto& b = engine_.addBehaviour<UiButton>(o);
        b.addOnClick(call("TakeText", name));
        return b;
    }
    /// A call to operation `op` of the sink, with `arg` (none: the widget's value).
    OperationCall call(std::string op, OpArg arg = {}) const {
        OperationCall c;
        c.target = sink_->ref();
        c.op = std::move(op);
        c.arg = std::move(arg);
        return c;
    }
    Vec2 centerOf(const Behaviour& widget) {
        const auto box = ui_.boxOf(widget.gameObject());
        EXPECT_TRUE(box.has_value()) << widget.gameObject().path() << " is not laid out";
        return box ? box->center() : Vec2(-1.0f);
    }
    bool send(PointerEvent::Kind kind, const Vec2& p, std::int64_t id = 0, bool touch = false) {
        return ui_.pointer(PointerEvent{kind, id, p, touch});
    }
    /// The journal so far, leaving it empty.
    std::vector<std::string> calls() { return std::exchange(journal(), {}); }

    static ClassRegistry& registered(ClassRegistry& classes) {
        registerPlatformClasses(classes);
        return registerTestClasses(classes);
    }

    ClassRegistry classes_;
    MemoryPrefStore prefs_;
    Engine engine_;
    UiSystem ui_;
    GameObject* canvas_ = nullptr;
    GameObject* sink_ = nullptr;
};

}  // namespace sl::test
