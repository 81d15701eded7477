#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "base/Record.h"

namespace base::record {

// Copies every listed field of `from` onto `to`; fields left out of the list
// keep their values. Both walks run the same Fields() in the same order, so
// the n-th field of one is the n-th field of the other.
template <Record T>
void CopyFields(const T& from, T& to) {
    std::vector<const void*> sources;
    T::Fields(from, [&](const char*, const auto& member) { sources.push_back(&member); });
    std::size_t index = 0;
    T::Fields(to, [&](const char*, auto& member) {
        using Member = std::remove_cvref_t<decltype(member)>;
        member = *static_cast<const Member*>(sources[index++]);
    });
}

}  // namespace base::record
