/*
 * Turns its object in lateUpdate in two stages: a constant spin, then either the drag or the
 * stick. The press callbacks switch between these two through _isRotating and set the first
 * reference point, from which lateUpdate measures the drag frame by frame.
 */
#include "weapons/WeaponPointHandler.hpp"

#include "platform/core/Engine.hpp"
#include "platform/input/InputName.hpp"

namespace sl {
namespace {

Vec3 pointerPosition(Engine& engine) {
    const Vec2 pointer = engine.input().pointer();
    return {pointer.x, pointer.y, 0.0f};
}

}  // namespace

void WeaponPointHandler::describe(ClassBuilder<WeaponPointHandler>& c) {
    c.field("ObjectRotation", &WeaponPointHandler::ObjectRotation);
    c.field("RotationSpeed", &WeaponPointHandler::RotationSpeed);
    c.field("_sensitivity", &WeaponPointHandler::_sensitivity);
    c.field("stickTurnRate", &WeaponPointHandler::stickTurnRate);
    c.runtime("_mouseReference", &WeaponPointHandler::_mouseReference);
    c.runtime("_mouseOffset", &WeaponPointHandler::_mouseOffset);
    c.runtime("_rotation", &WeaponPointHandler::_rotation);
    c.runtime("_isRotating", &WeaponPointHandler::_isRotating);
    c.runtime("OriginalScale", &WeaponPointHandler::OriginalScale);
    c.runtime("OriginalPos", &WeaponPointHandler::OriginalPos);
}

void WeaponPointHandler::onPressStart() {
    _isRotating = true;
    _mouseReference = pointerPosition(engine());
}

void WeaponPointHandler::onPressEnd() {
    _isRotating = false;
    OriginalScale = gameObject().localScale();
}

void WeaponPointHandler::lateUpdate() {
    const float frameSeconds = static_cast<float>(time().deltaTime);
    turnInOwnAxes(ObjectRotation * RotationSpeed * frameSeconds);
    if (_isRotating) {
        const Vec3 pointer = pointerPosition(engine());
        _mouseOffset = pointer - _mouseReference;
        // A drag is a distance, so frame time plays no part: an offset of (10, 5) at sensitivity 1
        // turns the model -15 degrees, and (10, -10) cancels out.
        _rotation.y = -(_mouseOffset.x + _mouseOffset.y) * _sensitivity;
        turnInOwnAxes(_rotation);
        // Moving the reference leaves only new movement for the next frame; otherwise the whole
        // drag would be applied again each frame.
        _mouseReference = pointer;
        return;
    }
    // The stick stands in for a drag when no pointer is under way; a drag owns the model.
    const float tilt = engine().input().getAxis(inputs::TurnX);
    if (tilt != 0.0f) turnInOwnAxes({0.0f, -tilt * stickTurnRate * frameSeconds, 0.0f});
}

void WeaponPointHandler::turnInOwnAxes(const Vec3& degrees) {
    GameObject& model = gameObject();
    // Multiplying on the right turns about the model's own axes; the other order would use its
    // parent's.
    model.setLocalRotation(model.localRotation() * quatFromEuler(degrees));
}

}  // namespace sl
