#include "platform/audio/AudioClip.hpp"

#include "platform/audio/ClipRecipe.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/PlainReader.hpp"

namespace sl {

void loadClips(const std::filesystem::path& file, const std::string& displayName, AssetShelf& assets) {
    ClipLibrary& clips = assets.library<const AudioClip>();
    if (!std::filesystem::exists(file)) return;
    const Json j = readJsonFile(file, displayName);
    const ClassRegistry noClasses;
    PlainReader r(displayName, noClasses);
    if (!j.is_object() || !j.contains("clips") || !j["clips"].is_object())
        r.fail(Fault::WrongType, "the clip list is {\"clips\": {name: recipe}}");
    FieldReader::Scope at(r, "clips");
    for (const auto& [name, recipe] : j["clips"].items()) {
        FieldReader::Scope item(r, name);
        if (!recipe.is_object()) r.fail(Fault::WrongType, "a recipe is an object");
        readClipRecipe(recipe, r);  // a recipe that cannot be synthesized fails here, not at play time
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->recipe = recipe;
        float seconds = 0.0f;
        FieldReader::Scope length(r, "seconds");
        if (!recipe.contains("seconds")) r.fail(Fault::WrongType, "a recipe gives its length in seconds");
        FieldCodec<float>::read(recipe["seconds"], seconds, r);
        if (seconds <= 0.0f) r.fail(Fault::WrongType, "a clip lasts more than 0 seconds");
        clip->length = seconds;
        clips.add(std::move(clip));
    }
}

}  // namespace sl
