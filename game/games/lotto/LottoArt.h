#pragma once

#include <string>

namespace game {

// The lotto panel's atlas.
class LottoArt {
public:
    static constexpr const char* str_lotto_atlas_name = "lotto";

    static std::string LottoUIAtlas() { return str_lotto_atlas_name; }
};

}  // namespace game
