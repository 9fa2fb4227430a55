/*
 * Turns the recipe list into clips on the shelf. Each recipe is parsed in full by readClipRecipe
 * only to find faults early; the parsed result is dropped and the clip keeps the JSON, which
 * ClipBank parses again when samples are wanted. Only the length is taken out here.
 */
#include "platform/audio/AudioClip.hpp"

#include "platform/audio/ClipRecipe.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/NamedList.hpp"

namespace sl {

void loadClips(const std::filesystem::path& file, const std::string& displayName, AssetShelf& assets) {
    ClipLibrary& clips = assets.library<const AudioClip>();
    readNamedList(file, displayName, "clips", nullptr,
                  [&](const std::string& name, const Json& recipe, FieldReader& r) {
                      if (!recipe.is_object()) r.fail(Fault::WrongType, "a recipe is an object");
                      readClipRecipe(recipe, r);  // a recipe that cannot be synthesized fails here, not at play time
                      auto clip = std::make_shared<AudioClip>();
                      clip->name = name;
                      clip->recipe = recipe;
                      float seconds = 0.0f;
                      // The scope adds "seconds" to the JSON path until the lambda returns, so the
                      // faults below point at that value.
                      FieldReader::Scope length(r, "seconds");
                      if (!recipe.contains("seconds")) r.fail(Fault::WrongType, "a recipe gives its length in seconds");
                      FieldCodec<float>::read(recipe["seconds"], seconds, r);
                      if (seconds <= 0.0f) r.fail(Fault::WrongType, "a clip lasts more than 0 seconds");
                      clip->length = seconds;
                      clips.add(std::move(clip));
                  });
}

}  // namespace sl
