#include "platform/ai/NoiseBoard.hpp"

#include <deque>

namespace sl {
namespace {

// Long enough for a decision a few beats late to still hear what made it turn; older noises go.
constexpr double kKeepSeconds = 5.0;

std::deque<Noise>& board() {
    static std::deque<Noise> noises;
    return noises;
}

}  // namespace

void NoiseBoard::report(const Noise& noise) {
    std::deque<Noise>& noises = board();
    // A clock that ran back belongs to a new run: what the old one heard is over.
    if (!noises.empty() && noise.time < noises.back().time) noises.clear();
    while (!noises.empty() && noises.front().time < noise.time - kKeepSeconds)
        noises.pop_front();
    noises.push_back(noise);
}

std::vector<Noise> NoiseBoard::since(double since) {
    std::vector<Noise> heard;
    for (const Noise& noise : board())
        if (noise.time > since) heard.push_back(noise);
    return heard;
}

void NoiseBoard::clear() {
    board().clear();
}

}  // namespace sl
