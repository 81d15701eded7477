#include "gameserver/http/ListenerOptions.h"

#include <algorithm>

namespace gameserver {
namespace {

// Sockets are cheap to serve: a third of the cores carry thousands of them
// and leave the rest to the handlers.
int DefaultIoThreads(unsigned cores) {
    return static_cast<int>(std::clamp((cores + 2u) / 3u, 1u, 8u));
}

// Handlers wait on storage, so there are more of them than cores, within reason.
int DefaultWorkerThreads(unsigned cores) {
    return static_cast<int>(std::clamp(cores * 2u, 4u, 64u));
}

// Files the process needs besides its connections: the database, its
// journal, logs, the listening socket.
constexpr std::uint64_t kReservedFiles = 64;
constexpr std::uint64_t kMostConnections = 10000;
constexpr std::uint64_t kFewestConnections = 16;

std::size_t DefaultMaxConnections(std::uint64_t openFiles) {
    std::uint64_t usable = openFiles > kReservedFiles ? openFiles - kReservedFiles : 0;
    return static_cast<std::size_t>(std::clamp(usable, kFewestConnections, kMostConnections));
}

}  // namespace

ListenerOptions ListenerOptions::WithDefaults(unsigned cores, std::uint64_t openFiles) const {
    ListenerOptions resolved = *this;
    cores = std::max(cores, 1u);
    if (resolved.ioThreads <= 0)
        resolved.ioThreads = DefaultIoThreads(cores);
    if (resolved.threads <= 0)
        resolved.threads = DefaultWorkerThreads(cores);
    if (resolved.limits.maxConnections == 0)
        resolved.limits.maxConnections = DefaultMaxConnections(openFiles);
    return resolved;
}

}  // namespace gameserver
