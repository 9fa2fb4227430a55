/*
 * Keeps built navmesh bytes on disk under a 64-bit key hashed from the build's input. A file is a
 * fixed 40-byte header followed by the payload, and the same hash serves for both the key and the
 * payload's checksum. Storing fills the header and moves a finished temporary file into place;
 * loading checks every header field except `reserved` before it hands out the payload. Failures
 * come back as nothing or false, so a caller can build the mesh instead.
 */
#include "platform/ai/nav/NavMeshCache.hpp"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace sl {
namespace {

namespace fs = std::filesystem;

constexpr std::array<char, 8> kMagic{'S', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};

// FNV-1a over bytes: cheap, stable across runs and machines of one byte order.
class Hash64 {
public:
    explicit Hash64(std::uint64_t seed = 0xcbf29ce484222325ull) : value_(seed) {}
    // The state carries over between calls, so both the bytes and their order shape the result.
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 0x100000001b3ull;
        }
    }
    template <class T>
    void value(const T& v) {
        // Hashes the object as it lies in memory, so T must have no padding, whose bytes are not
        // fixed. That is why navMeshKey feeds a link field by field.
        bytes(&v, sizeof v);
    }
    template <class T>
    void values(const std::vector<T>& v) {
        // The length goes first so that neighbouring lists cannot blur: {1, 2} then {3} hashes
        // other bytes than {1} then {2, 3}.
        value(v.size());
        bytes(v.data(), v.size() * sizeof(T));
    }
    std::uint64_t result() const { return value_; }

private:
    std::uint64_t value_;
};

struct Header {
    // The fields add up to 8 + 4 + 4 + 8 + 8 + 8 = 40 bytes; `reserved` fills the gap before `key`
    // that would otherwise be padding.
    std::array<char, 8> magic = kMagic;
    std::uint32_t version = kNavCacheVersion;
    std::uint32_t reserved = 0;
    std::uint64_t key = 0;
    std::uint64_t payloadSize = 0;
    std::uint64_t checksum = 0;
};
static_assert(sizeof(Header) == 40, "the header is written as it lies in memory");

std::uint64_t checksumOf(const unsigned char* data, std::size_t size) {
    Hash64 h;
    h.bytes(data, size);
    return h.result();
}

std::string hexOf(std::uint64_t key) {
    // Sixteen digits and the terminator. Zeros pad short keys, so 255 ends in "ff" after fourteen
    // zeros and all names are equally long.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
    return text;
}

}  // namespace

// Takes vertices, indices and links in the order given, so the same level listed in another order
// gets another key.
std::uint64_t navMeshKey(const NavMeshInput& input) {
    Hash64 h;
    h.value(kNavCacheVersion);
    const NavBuildSettings& s = input.settings;
    for (float v : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight})
        h.value(v);
    h.values(input.geometry.vertices);
    h.values(input.geometry.indices);
    h.value(input.links.size());
    for (const NavLinkDef& l : input.links) {
        for (float v : {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z, l.radius})
            h.value(v);
        h.value(static_cast<unsigned char>(l.bidirectional));
    }
    return h.result();
}

NavMeshCache::NavMeshCache(fs::path folder) : folder_(std::move(folder)) {}

fs::path NavMeshCache::fileFor(std::uint64_t key) const {
    return folder_ / ("navmesh-" + hexOf(key) + ".bin");
}

std::optional<std::vector<unsigned char>> NavMeshCache::load(std::uint64_t key) const {
    std::ifstream in(fileFor(key), std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Header header;
    // Checked before the copy and the subtraction below, which both need a whole header.
    if (file.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, file.data(), sizeof header);
    const unsigned char* payload = file.data() + sizeof header;
    const std::size_t payloadSize = file.size() - sizeof header;
    // The size catches a cut-off file, the key a renamed one, and the checksum changed payload
    // bytes.
    if (header.magic != kMagic || header.version != kNavCacheVersion || header.key != key ||
        header.payloadSize != payloadSize || header.checksum != checksumOf(payload, payloadSize))
        return std::nullopt;
    return std::vector<unsigned char>(payload, payload + payloadSize);
}

bool NavMeshCache::store(std::uint64_t key, const std::vector<unsigned char>& bytes) const {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) return false;
    const fs::path target = fileFor(key);
    fs::path temporary = target;
    // Stays in the target's folder, so the rename does not cross file systems.
    temporary += ".tmp";
    Header header;
    header.key = key;
    header.payloadSize = bytes.size();
    header.checksum = checksumOf(bytes.data(), bytes.size());
    {
        // The block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out errors still held in the buffer; a failed open or write above also
        // shows up here.
        if (!out.flush()) {
            out.close();
            fs::remove(temporary, error);
            return false;
        }
    }
    // Replaces a file already stored under this key.
    fs::rename(temporary, target, error);
    if (!error) return true;
    fs::remove(temporary, error);
    return false;
}

}  // namespace sl
