/*
 * Polls the firers' running hit totals once a frame and restarts the marker's countdown whenever
 * the sum has grown, so several hits in one frame count as one flash.
 */
#include "weapons/HitMarker.hpp"

#include <algorithm>

namespace sl {

void HitMarker::describe(ClassBuilder<HitMarker>& c) {
    c.field("firers", &HitMarker::firers);
    c.field("marker", &HitMarker::marker);
    c.field("showSeconds", &HitMarker::showSeconds);
    c.runtime("showing", &HitMarker::showing_);
}

int HitMarker::hitsSoFar() const {
    int hits = 0;
    for (const BehaviourRef<raycastfire>& firer : firers)
        if (const raycastfire* f = firer.get()) hits += f->hitBoxHits();
    return hits;
}

void HitMarker::start() {
    // Hits made before this start count as seen, so they don't flash the marker.
    seenHits_ = hitsSoFar();
    setActiveIfPresent(marker, false);
}

void HitMarker::update() {
    const int hits = hitsSoFar();
    if (hits > seenHits_) showing_ = showSeconds;
    seenHits_ = hits;
    showing_ = std::max(showing_ - static_cast<float>(time().deltaTime), 0.0f);
    setActiveIfPresent(marker, showing_ > 0.0f);
}

}  // namespace sl
