#pragma once

#include <string>

namespace game::PoolEnums {

enum class PoolId : int {
    None = 0,
    Coin_s_yellow = 1,
    Coin_m_yellow = 2,
    Coin_l_yellow = 3,
    Coin_s_green = 4,
    Coin_m_green = 5,
    Coin_power = 6,
    Obs_spin_a = 7,
    Obs_spin_b = 8,
    Obs_spin_c = 9,
    Obs_spin_d = 10,
    Special_1 = 11,
    Special_2 = 12,
    Special_3 = 13,
};

// The pool's key: the decimal text of the id ("0" to "13").
inline std::string GetPoolKey(PoolId id) { return std::to_string(static_cast<int>(id)); }

}  // namespace game::PoolEnums
