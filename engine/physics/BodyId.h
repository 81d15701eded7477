#pragma once

#include <cstdint>

namespace engine::physics {

// Names one body of a World. Ids are cheap values: copy and keep them freely.
// An id stays tied to the body it was issued for; once that body is removed the
// world reads the id as gone (World::Contains is false, every query answers
// "nothing") even when a later body takes over its place. The default id names
// no body at all.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 only in the empty id

    // Whether a world issued this id (it may have been removed since).
    bool IsIssued() const { return generation != 0; }

    friend bool operator==(const BodyId&, const BodyId&) = default;
};

}  // namespace engine::physics
