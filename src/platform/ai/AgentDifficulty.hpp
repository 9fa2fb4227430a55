#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/AssetLibrary.hpp"
#include "platform/data/RecordFields.hpp"

namespace sl {

class ContentLibrary;

/// How hard the agents fight at one difficulty level: how fast they react, how well they aim, how
/// far they see and hear, how often they throw grenades and how much their weapons hurt.
struct AgentDifficulty {
    static void describe(RecordFields<AgentDifficulty>& r);

    std::string name;  ///< "easy", "normal" or "hard"

    /// Seconds from first sight of a target to the first shot at it.
    float reactionTime = 0.6f;
    /// Degrees of cone half-angle a first shot may stray; shrinks to `settledAimError` on target.
    float aimError = 6.0f;
    float settledAimError = 1.5f;
    /// Seconds of keeping a target in sight over which the aim error shrinks to the settled one.
    float aimSettleTime = 2.0f;
    /// Full angle of the view cone, degrees.
    float viewAngle = 120.0f;
    float viewDistance = 45.0f;
    float hearingRadius = 30.0f;
    /// Chance (0..1) that an agent throws a grenade when a target hides behind cover in range.
    float grenadeUse = 0.4f;
    /// Seconds after a throw before the same agent throws again.
    float grenadeCooldown = 12.0f;
    /// Scales the damage of the agents' bullets and strikes.
    float damageScale = 1.0f;
};

template <>
struct AssetKind<AgentDifficulty> {
    static constexpr const char* name = "difficulty table";
    static const std::string& nameOf(const AgentDifficulty& d) { return d.name; }
};

/// The tables by level, 0 easy, 1 normal, 2 hard, as the file names them.
inline constexpr std::array<std::string_view, 3> kDifficultyNames{"easy", "normal", "hard"};
/// The level agents play at until the game sets another.
inline constexpr int kDefaultDifficulty = 1;

/// `level` clamped into 0..2.
int clampDifficulty(int level);

/// Reads ai/difficulty.json of `content` ({"difficulty": {"easy": {...}, "normal": {...}, "hard":
/// {...}}}) into its library of difficulty tables. A missing file adds nothing; a faulty one (an
/// unknown field, a wrong type, a value out of range, a missing level) throws `ContentError`
/// naming the file and the JSON path.
void loadAgentDifficulties(ContentLibrary& content);

}  // namespace sl
