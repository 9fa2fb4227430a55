#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/ClipSynth.hpp"

namespace sl {

/// The samples of every clip played so far: each is synthesized once, on first request.
class ClipBank {
public:
    /// `clipListFile` is the name recipe faults are reported under ("content/audio/clips.json").
    explicit ClipBank(std::string clipListFile);

    /// The samples of `clip`, made on first request; throws `ContentError` (this file, the JSON
    /// path of the faulty value) when the recipe is faulty. Use it to check clips at start-up.
    std::shared_ptr<const Pcm> synthesize(const std::shared_ptr<const AudioClip>& clip);
    /// The same, but a faulty recipe logs its error once and gives nullptr: the clip stays silent.
    std::shared_ptr<const Pcm> find(const std::shared_ptr<const AudioClip>& clip);
    /// Forgets the samples of `clip` once a player holds a copy of its own (an OpenAL buffer does),
    /// so a clip is not kept twice; a later request makes them again. A faulty recipe stays known.
    void release(const std::shared_ptr<const AudioClip>& clip);

private:
    struct Entry {
        std::shared_ptr<const AudioClip> clip;  ///< keeps the key's clip alive
        std::shared_ptr<const Pcm> pcm;         ///< null for a faulty recipe
    };

    std::string clipListFile_;
    ClipSynth synth_;
    std::map<const AudioClip*, Entry> entries_;
};

}  // namespace sl
