#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sl {

/// Whether the machine can reach a network: some interface other than loopback is up and
/// running, holds an address and carries a route. Runs can force the answer (--offline, tests).
class Reachability {
public:
    /// The forced answer when one is set, else a fresh query of the system.
    static bool online();
    /// Forces `online` to answer `value`; nothing returns to the real query.
    static void force(std::optional<bool> value);
    /// True when the routing table text (the form of /proc/net/route or /proc/net/ipv6_route)
    /// holds a route through interface `name`.
    static bool routeTableNames(std::string_view table, std::string_view name);
};

}  // namespace sl
