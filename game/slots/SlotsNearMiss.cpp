/*
 * Picks the three symbols of a losing spin. ChooseNearMiss shuffles 1..8, usually swaps a 7 or an
 * 8 to the front, then hands the list to one of two builders. Both builders rely on the list
 * holding eight different symbols, which is why the steps before them only swap.
 */
#include "game/slots/SlotsNearMiss.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

constexpr int kBlitzSymbol = 9;
constexpr int kLeadChances = 10;  // 9 in 10 near-misses lead with a 7 or an 8

std::array<int, 8> ShuffledSymbols(SlotsRandom& random) {
    std::array<int, 8> list{1, 2, 3, 4, 5, 6, 7, 8};
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::swap(list[i], list[static_cast<std::size_t>(random.Range(static_cast<int>(list.size())))]);
    }
    return list;
}

void LeadWithMoneySymbol(std::array<int, 8>& list, SlotsRandom& random) {
    // Range(10) gives 0..9, so only a 9 returns here and keeps the shuffled order, which may still
    // start with a 7 or an 8.
    if (random.Range(kLeadChances) >= kLeadChances - 1) {
        return;
    }
    int lead = random.Range(2) == 0 ? 8 : 7;
    // The search cannot fail: the list is a permutation of 1..8.
    auto found = std::find(list.begin(), list.end(), lead);
    std::iter_swap(list.begin(), found);
}

NearMiss WithBlitzSymbols(const std::array<int, 8>& list, SlotsRandom& random) {
    NearMiss miss{{list[0], list[1], list[2]}, 0};
    if (random.Range(2) == 0) {
        miss.symbols[static_cast<std::size_t>(random.Range(3))] = kBlitzSymbol;
        miss.blitzIncrements = 1;
    } else {
        // With {7, 3, 5} and kept 1 the spin shows {9, 3, 9}; the kept symbol is what prevents
        // three 9s.
        auto kept = static_cast<std::size_t>(random.Range(3));
        for (std::size_t i = 0; i < miss.symbols.size(); ++i) {
            if (i != kept) {
                miss.symbols[i] = kBlitzSymbol;
            }
        }
        miss.blitzIncrements = 2;
    }
    return miss;
}

NearMiss WithoutBlitz(const std::array<int, 8>& list, SlotsRandom& random) {
    switch (random.Range(3)) {
        case 1:
            return {{list[0], list[0], list[1]}, 0};
        case 2:
            return {{list[0], list[1], list[1]}, 0};
        default:
            return {{list[0], list[1], list[2]}, 0};
    }
}

}  // namespace

int SlotsRandom::Range(int exclusiveMax) {
    // The distribution needs an upper bound of at least 0, which an exclusiveMax of 0 or less
    // would break.
    if (exclusiveMax <= 1) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, exclusiveMax - 1)(engine_);
}

NearMiss ChooseNearMiss(SlotsRandom& random, bool blitzCanPlay) {
    auto list = ShuffledSymbols(random);
    LeadWithMoneySymbol(list, random);
    return blitzCanPlay ? WithBlitzSymbols(list, random) : WithoutBlitz(list, random);
}

}  // namespace game
