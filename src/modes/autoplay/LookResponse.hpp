#pragma once

namespace sl {

/// How one look axis of the view answers the axis the bot sends, measured while it plays. The
/// view eases toward a target angle that the axis moves, so each frame it turns by `carry` times
/// its last turn plus `impulse` per unit of axis. Both are fitted by recursive least squares that
/// slowly forgets, so a changed sensitivity (the sights raised, the settings slider) is learnt
/// again within a second of play.
class LookResponse {
public:
    /// Starts from a guess: the share of the last turn carried into the next and the degrees a
    /// unit of axis turns the view in its first frame.
    LookResponse(float carry, float impulse);

    /// Takes one frame: the view turned `turn` degrees after turning `lastTurn` the frame before,
    /// while the axis read `axis`. Frames with neither motion nor input teach nothing and are skipped.
    void observe(float lastTurn, float axis, float turn);
    /// Degrees the view will still turn with the axis at rest, given its last turn `turn`.
    float owed(float turn) const;
    /// Degrees the view's target angle moves per unit of axis in one frame; never near zero.
    float targetGain() const;

private:
    /// The fitted carry, kept where the easing is stable and the owed turn finite.
    double carry() const;

    double carry_;
    double impulse_;
    double p_[2][2];  ///< the fit's covariance
};

}  // namespace sl
