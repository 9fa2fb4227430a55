#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ai/nav/NavQuery.hpp"
#include "platform/ai/nav/NavTypes.hpp"

namespace sl {

/// Paths searched a slice at a time: requests wait in order, a few are searched side by side,
/// and each `serve` spends at most its budget of search iterations on them, in turn, so a burst of
/// requests spreads over frames instead of stalling one.
class PathPlanner {
public:
    /// Searches on `mesh`, ends found and corners made by `query`; both must outlive this.
    PathPlanner(const dtNavMesh& mesh, const NavQuery& query);

    /// Queues a path from the mesh point nearest `from` to the one nearest `to`, searched within
    /// `extents`; a request whose ends are off the mesh is Failed at once.
    PathTicket request(const Vec3& from, const Vec3& to, const Vec3& extents);
    /// The state of `ticket`; for Found or Partial, `corners` gets the straight path (start
    /// first). Unknown and forgotten tickets read Failed.
    PathState result(PathTicket ticket, std::vector<Vec3>& corners) const;
    /// Drops a request, waiting, being searched or answered.
    void forget(PathTicket ticket);
    /// Spends up to `budget` search iterations on the waiting requests, the searches taking turns;
    /// returns the iterations spent (0 when nothing waits).
    int serve(int budget);
    /// Requests not answered yet.
    std::size_t pending() const;

private:
    struct Request {
        std::uint32_t id = 0;
        MeshPoint start;
        MeshPoint end;
    };
    struct Search {
        DetourPtr<dtNavMeshQuery> query;
        std::optional<Request> request;
    };
    struct Answer {
        PathState state = PathState::Failed;
        std::vector<Vec3> corners;
    };
    static constexpr std::size_t kSearches = 4;

    void startWaiting();
    void finish(Search& search, dtStatus status);

    const NavQuery& query_;
    std::array<Search, kSearches> searches_;
    std::deque<Request> waiting_;
    std::unordered_map<std::uint32_t, Answer> answers_;
    std::uint32_t nextId_ = 1;
    std::size_t turn_ = 0;
};

}  // namespace sl
