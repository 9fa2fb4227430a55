/*
 * Paints a bitmap from a JSON recipe, entirely on the CPU. The recipe is read and checked first,
 * then each pixel's centre is passed to a shading function that picks or blends the recipe's
 * colours by pattern. Irregular patterns draw on a hashed lattice, so the same recipe gives the
 * same pixels. The shading code does no checks of its own and relies on the reading step for at
 * least one colour, a positive cell count and a known pattern.
 */
#include "platform/render/Texture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/data/FieldCodec.hpp"

namespace sl {
namespace {

struct Recipe {
    std::string pattern;
    int size = 64;
    std::vector<Vec3> colors;
    int cells = 8;
    int seed = 1;
    std::uint32_t noiseSeed() const { return static_cast<std::uint32_t>(seed); }
};

// A repeatable hash of a lattice point into [0, 1), so textures look the same on every run. Seeds
// are unsigned so that a neighbouring seed wraps instead of overflowing at any seed a file gives.
float hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly, so the largest result is 0xffffff / 0x1000000,
    // just under 1.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

// Smoothly interpolated lattice noise in [0, 1) that tiles every `period` lattice cells.
float valueNoise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto at = [&](int ix, int iy) {
        // The remainder of a negative number is negative in C++, hence the second step: with
        // period 8, -1 becomes 7. Index 8 becomes 0, so the right edge meets the left.
        return hash(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
    };
    // Smoothstep weights are flat at both ends, which hides the lattice lines that linear blending
    // would show. A fraction of 0.25 becomes 0.0625 * 2.5 = 0.156.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Two octaves: enough grain for low-poly surfaces.
float layeredNoise(float u, float v, int cells, std::uint32_t seed) {
    // The weights add up to 1, which keeps the sum in range. The finer octave doubles its period
    // along with its coordinates, so both repeat over the same texture width.
    return 0.65f * valueNoise(u * cells, v * cells, cells, seed) +
           0.35f * valueNoise(u * cells * 2, v * cells * 2, cells * 2, seed + 1u);
}

// An index past the end gives the last colour, so a recipe with a single colour works with every
// pattern. The list must not be empty.
Vec3 colorAt(const Recipe& r, std::size_t i) {
    return r.colors[std::min(i, r.colors.size() - 1)];
}

Vec3 mix(const Recipe& r, float t) {
    return glm::mix(colorAt(r, 0), colorAt(r, 1), std::clamp(t, 0.0f, 1.0f));
}

// The colour of pixel (u, v) in [0, 1) for each pattern.
Vec3 shade(const Recipe& r, float u, float v) {
    const auto c = static_cast<float>(r.cells);
    // With 8 cells, u = 0.3 and v = 0.2 fall in column 2 and row 1; the sum 3 is odd, so the
    // second colour is used.
    if (r.pattern == "checker") return colorAt(r, (static_cast<int>(u * c) + static_cast<int>(v * c)) % 2);
    if (r.pattern == "stripes") return colorAt(r, static_cast<std::size_t>(static_cast<int>(v * c) % 2));
    if (r.pattern == "noise") return mix(r, layeredNoise(u, v, r.cells, r.noiseSeed()));
    if (r.pattern == "camo") {
        // Bands of one noise field pick among the colours: blotches with hard edges.
        const float n = layeredNoise(u, v, r.cells, r.noiseSeed());
        // The cap of 0.999 keeps the band below the colour count. With three colours, noise of 0.5
        // gives 1.5, so band 1, the second colour.
        const auto band = static_cast<std::size_t>(std::clamp(n, 0.0f, 0.999f) * static_cast<float>(r.colors.size()));
        return colorAt(r, band);
    }
    if (r.pattern == "brick") {
        const float rowF = v * c;
        const int row = static_cast<int>(rowF);
        // Bricks are two rows' height wide, and odd rows shift by half a brick. With 8 cells there
        // are 8 rows of 4 bricks.
        const float shifted = u * c * 0.5f + (row % 2) * 0.5f;
        const float inRow = rowF - static_cast<float>(row);
        const float inBrick = shifted - std::floor(shifted);
        // A brick is twice as wide as a row is high, so 0.04 of its width and 0.08 of the height
        // give joints of equal thickness.
        const bool mortar = inRow < 0.08f || inBrick < 0.04f;
        // Hashed by brick column and row, so a whole brick shares one brightness between 0.85 and
        // 1.
        const float grain = 0.85f + 0.15f * hash(static_cast<int>(shifted), row, r.noiseSeed());
        return mortar ? colorAt(r, 1) : colorAt(r, 0) * grain;
    }
    if (r.pattern == "metal") {
        // Brushed: noise stretched along u, with a soft highlight band.
        const float streak = valueNoise(u * 2.0f, v * c * 4.0f, static_cast<int>(c) * 4, r.noiseSeed());
        // One full cosine wave over v: brightest at v = 0.3, darkest at 0.8, and equal at both
        // edges.
        const float band = 0.5f + 0.5f * std::cos((v - 0.3f) * 6.2832f);
        return mix(r, 0.6f * streak + 0.4f * band);
    }
    return colorAt(r, 0);
}

Recipe readRecipe(const Json& j, FieldReader& reader) {
    if (!j.is_object()) reader.fail(Fault::WrongType, "a texture recipe is an object");
    Recipe r;
    for (const auto& [key, value] : j.items()) {
        FieldReader::Scope at(reader, key);
        if (key == "pattern") {
            FieldCodec<std::string>::read(value, r.pattern, reader);
            static const std::vector<std::string> kPatterns{"solid", "checker", "noise", "stripes",
                                                            "camo",  "brick",   "metal"};
            if (std::find(kPatterns.begin(), kPatterns.end(), r.pattern) == kPatterns.end())
                reader.fail(Fault::MissingReference, "no pattern called \"" + r.pattern +
                                                         "\" in solid, checker, noise, stripes, camo, brick, metal");
        } else if (key == "size") {
            FieldCodec<int>::read(value, r.size, reader);
            // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95
            // is 64.
            if (r.size < 8 || r.size > 1024 || (r.size & (r.size - 1)) != 0)
                reader.fail(Fault::WrongType, "a texture size is a power of two from 8 to 1024");
        } else if (key == "colors") {
            FieldCodec<std::vector<Vec3>>::read(value, r.colors, reader);
        } else if (key == "cells") {
            FieldCodec<int>::read(value, r.cells, reader);
            if (r.cells < 1 || r.cells > 256) reader.fail(Fault::WrongType, "cells are from 1 to 256");
        } else if (key == "seed") {
            FieldCodec<int>::read(value, r.seed, reader);
        } else {
            reader.fail(Fault::UnknownField, "a texture recipe has pattern, size, colors, cells and seed, not " + key);
        }
    }
    // Checked after the loop because the keys may come in any order.
    if (r.pattern.empty()) reader.fail(Fault::MissingReference, "a texture recipe names its pattern");
    if (r.colors.empty()) r.colors = {Vec3(1.0f), Vec3(0.5f)};
    return r;
}

}  // namespace

Texture paintTexture(const std::string& name, const Json& recipe, FieldReader& reader) {
    const Recipe r = readRecipe(recipe, reader);
    Texture t{name, {r.size, r.size, std::vector<std::uint8_t>(static_cast<std::size_t>(r.size * r.size * 4)), 1}};
    const float step = 1.0f / static_cast<float>(r.size);
    for (int y = 0; y < r.size; ++y)
        for (int x = 0; x < r.size; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1. The clamp matters
            // for recipe colours outside 0..1, which would not fit in a byte.
            const Vec3 c = glm::clamp(shade(r, (x + 0.5f) * step, (y + 0.5f) * step), Vec3(0.0f), Vec3(1.0f));
            std::uint8_t* p = &t.bitmap.pixels[static_cast<std::size_t>((y * r.size + x) * 4)];
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<std::uint8_t>(std::lround(c[i] * 255.0f));
            p[3] = 255;
        }
    return t;
}

}  // namespace sl
