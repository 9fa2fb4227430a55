/*
 * Answers whether the machine is online by matching two sources: the live interfaces from
 * `getifaddrs` and the kernel's routing tables under /proc/net. One live interface that a table
 * names is enough. A forced answer comes first and skips both.
 */
#include "platform/os/Reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace sl {
namespace {

// Empty means that `online` asks the system.
std::optional<bool> forced;

std::string fileText(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    // A table that cannot be opened reads as empty text and so adds no routes.
    if (in) text << in.rdbuf();
    return text.str();
}

// Names of the interfaces that are up and running, are not loopback and hold an address.
std::vector<std::string> liveInterfaces() {
    std::vector<std::string> names;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return names;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || !a->ifa_name) continue;
        const int family = a->ifa_addr->sa_family;
        // Linux also lists link-layer entries, which would let an interface without an IP address
        // count.
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        names.emplace_back(a->ifa_name);
    }
    freeifaddrs(list);
    return names;
}

}  // namespace

void Reachability::force(std::optional<bool> value) {
    forced = value;
}

bool Reachability::routeTableNames(std::string_view table, std::string_view name) {
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        // The interface is the first column of the IPv4 table and the last of the IPv6 one.
        std::string first;
        std::string last;
        while (words >> word) {
            if (first.empty()) first = word;
            last = word;
        }
        if (first == name || last == name) return true;
    }
    return false;
}

bool Reachability::online() {
    if (forced) return *forced;
    // The newline keeps the last line of one table from running into the first of the other.
    const std::string routes = fileText("/proc/net/route") + "\n" + fileText("/proc/net/ipv6_route");
    for (const std::string& name : liveInterfaces())
        if (routeTableNames(routes, name)) return true;
    return false;
}

}  // namespace sl
