/*
 * Fills the library of difficulty tables from a JSON file and rejects values outside fixed ranges.
 * `loadAgentDifficulties` reads each entry through the fields listed in `describe`, passes the
 * result to `checkRanges` and only then adds it. A last pass looks up every level by name. A new
 * number needs an entry in `describe` to be read and another in `kRanges` to be checked.
 */
#include "platform/ai/AgentDifficulty.hpp"

#include <algorithm>

#include "platform/data/ContentLibrary.hpp"
#include "platform/data/ContentReader.hpp"

namespace sl {
namespace {

constexpr const char* kFile = "ai/difficulty.json";
constexpr const char* kListKey = "difficulty";

// The values the agents can work with; anything outside would freeze or break them.
struct Range {
    const char* field;
    float AgentDifficulty::*member;
    float min;
    float max;
};
// Works as a real upper bound and as a marker: a range ending here is worded "up" in the fault
// instead of showing a maximum.
constexpr float kNoLimit = 1e9f;
constexpr Range kRanges[] = {
    {"reactionTime", &AgentDifficulty::reactionTime, 0.0f, kNoLimit},
    {"aimError", &AgentDifficulty::aimError, 0.0f, 90.0f},
    {"settledAimError", &AgentDifficulty::settledAimError, 0.0f, 90.0f},
    {"aimSettleTime", &AgentDifficulty::aimSettleTime, 0.0f, kNoLimit},
    {"viewAngle", &AgentDifficulty::viewAngle, 1.0f, 360.0f},
    {"viewDistance", &AgentDifficulty::viewDistance, 0.0f, kNoLimit},
    {"hearingRadius", &AgentDifficulty::hearingRadius, 0.0f, kNoLimit},
    {"grenadeUse", &AgentDifficulty::grenadeUse, 0.0f, 1.0f},
    {"grenadeCooldown", &AgentDifficulty::grenadeCooldown, 0.0f, kNoLimit},
    {"damageScale", &AgentDifficulty::damageScale, 0.0f, kNoLimit},
};

// Both bounds are allowed values. The test asks whether the value lies inside, so a NaN, which
// fails every comparison, is reported too. A `viewAngle` of 0.5 fails against its minimum of 1,
// while 360 passes.
void checkRanges(const AgentDifficulty& table, FieldReader& r) {
    for (const Range& range : kRanges) {
        const float value = table.*range.member;
        if (value >= range.min && value <= range.max) continue;
        FieldReader::Scope at(r, range.field);
        r.fail(Fault::IndexOutOfRange, std::string(range.field) + " runs from " + std::to_string(range.min) +
                                           (range.max < kNoLimit ? " to " + std::to_string(range.max) : " up") +
                                           ", found " + std::to_string(value));
    }
}

}  // namespace

void AgentDifficulty::describe(RecordFields<AgentDifficulty>& r) {
    r.field("reactionTime", &AgentDifficulty::reactionTime)
        .field("aimError", &AgentDifficulty::aimError)
        .field("settledAimError", &AgentDifficulty::settledAimError)
        .field("aimSettleTime", &AgentDifficulty::aimSettleTime)
        .field("viewAngle", &AgentDifficulty::viewAngle)
        .field("viewDistance", &AgentDifficulty::viewDistance)
        .field("hearingRadius", &AgentDifficulty::hearingRadius)
        .field("grenadeUse", &AgentDifficulty::grenadeUse)
        .field("grenadeCooldown", &AgentDifficulty::grenadeCooldown)
        .field("damageScale", &AgentDifficulty::damageScale);
}

// With three names the top level is 2, so 5 becomes 2 and -3 becomes 0. The size is cast before
// the subtraction to keep the arithmetic signed.
int clampDifficulty(int level) {
    return std::clamp(level, 0, static_cast<int>(kDifficultyNames.size()) - 1);
}

void loadAgentDifficulties(ContentLibrary& content) {
    RecordFields<AgentDifficulty> fields;
    AgentDifficulty::describe(fields);
    AssetLibrary<const AgentDifficulty>& tables = content.assets().library<const AgentDifficulty>();
    // Leaves before the check for missing levels, so without the file there is no fault and no
    // table is added.
    if (!std::filesystem::exists(content.root() / kFile)) return;
    readContentList(content, kFile, kListKey, [&](const std::string& name, const Json& entry, FieldReader& r) {
        if (std::find(kDifficultyNames.begin(), kDifficultyNames.end(), name) == kDifficultyNames.end())
            r.fail(Fault::UnknownField, "the levels are easy, normal and hard, found " + name);
        auto table = std::make_shared<AgentDifficulty>();
        table->name = name;
        fields.read(entry, *table, r);
        // Must come before `add`, which hands the table to the library: one out of range never
        // gets there. Entries read earlier have been added by then.
        checkRanges(*table, r);
        tables.add(std::move(table));
    });
    // Every level must be there: the menu offers all three.
    for (std::string_view level : kDifficultyNames) {
        // A file with only easy and normal passes the reading above and fails here on hard.
        if (tables.find(level)) continue;
        ContentReader r(content.displayName(kFile), content);
        FieldReader::Scope at(r, kListKey);
        r.fail(Fault::MissingReference, "no table for the level " + std::string(level));
    }
}

}  // namespace sl
