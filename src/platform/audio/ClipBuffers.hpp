#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/ClipBank.hpp"

namespace sl {

/// OpenAL buffers of clips, uploaded on first use from the bank's samples. Needs a current AL
/// context; must outlive every voice that plays one of its buffers.
class ClipBuffers {
public:
    explicit ClipBuffers(ClipBank& bank) : bank_(bank) {}
    ~ClipBuffers();
    ClipBuffers(const ClipBuffers&) = delete;
    ClipBuffers& operator=(const ClipBuffers&) = delete;

    /// The buffer of `clip`; 0 when its recipe is faulty (logged once by the bank) or the
    /// device refuses the upload.
    std::uint32_t buffer(const std::shared_ptr<const AudioClip>& clip);

private:
    ClipBank& bank_;
    std::map<const AudioClip*, std::uint32_t> buffers_;  ///< the bank keeps the clips alive
};

}  // namespace sl
