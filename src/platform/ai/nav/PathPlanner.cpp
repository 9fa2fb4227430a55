/*
 * Answers path requests over several calls. A request snaps its ends to the mesh and joins a
 * queue; serve moves queued requests into free search slots, advances those searches slice by
 * slice, and turns each finished one into a stored answer that result reads by ticket id. A
 * request is in one place at a time: the queue, a slot or the answers. Answers stay until forget
 * erases them, so callers must forget tickets they are done with.
 */
#include "platform/ai/nav/PathPlanner.hpp"

#include <algorithm>

namespace sl {
namespace {

// Nodes one search may open; a search that runs out answers with the partial path it has.
constexpr int kMaxNodes = 2048;
// Polygons a path may cross.
constexpr int kMaxPathPolygons = 256;

}  // namespace

// Each slot has its own Detour query, because a sliced search keeps its state inside the query
// object between calls.
PathPlanner::PathPlanner(const dtNavMesh& mesh, const NavQuery& query) : query_(query) {
    for (Search& search : searches_) {
        search.query.reset(dtAllocNavMeshQuery());
        search.query->init(&mesh, kMaxNodes);
    }
}

PathTicket PathPlanner::request(const Vec3& from, const Vec3& to, const Vec3& extents) {
    // Ids count up from 1, leaving 0 for the ticket that names no request.
    const PathTicket ticket{nextId_++};
    const std::optional<MeshPoint> start = query_.nearest(from, extents);
    const std::optional<MeshPoint> end = query_.nearest(to, extents);
    if (start && end)
        waiting_.push_back({ticket.id, *start, *end});
    else
        answers_[ticket.id] = {};
    return ticket;
}

PathState PathPlanner::result(PathTicket ticket, std::vector<Vec3>& corners) const {
    if (const auto answer = answers_.find(ticket.id); answer != answers_.end()) {
        // A failed answer leaves the caller's corners as they were.
        if (answer->second.state != PathState::Failed) corners = answer->second.corners;
        return answer->second.state;
    }
    const auto searching = [&](const Search& s) { return s.request && s.request->id == ticket.id; };
    const auto queued = [&](const Request& r) { return r.id == ticket.id; };
    if (std::any_of(searches_.begin(), searches_.end(), searching) ||
        std::any_of(waiting_.begin(), waiting_.end(), queued))
        return PathState::Pending;
    return PathState::Failed;
}

void PathPlanner::forget(PathTicket ticket) {
    answers_.erase(ticket.id);
    std::erase_if(waiting_, [&](const Request& r) { return r.id == ticket.id; });
    // Emptying the slot abandons the search midway; the next request placed there starts the query
    // afresh.
    for (Search& search : searches_)
        if (search.request && search.request->id == ticket.id) search.request.reset();
}

std::size_t PathPlanner::pending() const {
    const auto searching = std::count_if(searches_.begin(), searches_.end(), [](const Search& s) { return s.request; });
    return waiting_.size() + static_cast<std::size_t>(searching);
}

int PathPlanner::serve(int budget) {
    int spent = 0;
    startWaiting();
    while (spent < budget) {
        const auto active =
            std::count_if(searches_.begin(), searches_.end(), [](const Search& s) { return s.request; });
        if (active == 0) break;
        // An even share of what is left for each search, taken in turns that start one further
        // along each round, so no search waits behind another for long.
        const int share = std::max(1, (budget - spent) / static_cast<int>(active));
        // With a budget of 100 and three searches the share is 33, so a full round spends 99. The
        // next share is 1 / 3, raised to 1, and the search whose turn it is takes that last step.
        for (std::size_t k = 0; k < kSearches && spent < budget; ++k) {
            Search& search = searches_[(turn_ + k) % kSearches];
            if (!search.request) continue;
            int done = 0;
            const dtStatus status = search.query->updateSlicedFindPath(std::min(share, budget - spent), &done);
            // A search that ends without a step still costs the turn, so the loop always ends.
            spent += std::max(done, 1);
            if (!dtStatusInProgress(status)) finish(search, status);
        }
        // turn_ outlives the call, so the next serve carries on the rotation instead of favouring
        // the first slot.
        turn_ = (turn_ + 1) % kSearches;
        // Slots freed in this round are refilled at once, so what is left of the budget goes to
        // waiting requests.
        startWaiting();
    }
    return spent;
}

void PathPlanner::startWaiting() {
    for (Search& search : searches_) {
        if (search.request) continue;
        // A request that Detour will not start is answered as Failed and does not use up the slot:
        // the loop tries the next one until a search starts or the queue is empty.
        while (!waiting_.empty() && !search.request) {
            const Request next = waiting_.front();
            waiting_.pop_front();
            const dtStatus status =
                search.query->initSlicedFindPath(next.start.polygon, next.end.polygon, dtPoint(next.start.position),
                                                 dtPoint(next.end.position), &query_.filter());
            if (dtStatusFailed(status))
                answers_[next.id] = {};
            else
                search.request = next;
        }
    }
}

void PathPlanner::finish(Search& search, dtStatus status) {
    // Copied before the reset, which destroys the request held in the slot.
    const Request request = *search.request;
    search.request.reset();
    // The new answer starts out as Failed, so each early return below leaves a finished, failed
    // answer behind.
    Answer& answer = answers_[request.id];
    if (dtStatusFailed(status)) return;
    std::vector<dtPolyRef> polygons(kMaxPathPolygons);
    int count = 0;
    const dtStatus final = search.query->finalizeSlicedFindPath(polygons.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(final) || count == 0) return;
    polygons.resize(static_cast<std::size_t>(count));
    answer.corners = query_.straightPath(request.start.position, request.end.position, polygons);
    if (answer.corners.empty()) return;
    // The state is set last, once there are corners to go with it. A partial result means that the
    // polygons stop short of the one asked for.
    answer.state = dtStatusDetail(final, DT_PARTIAL_RESULT) ? PathState::Partial : PathState::Found;
}

}  // namespace sl
