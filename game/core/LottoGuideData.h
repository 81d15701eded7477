#pragma once

#include <vector>

namespace game {

// Progress of the lotto tutorial, persisted as the JSON text {"guide":[...]}.
struct LottoGuideData {
    std::vector<int> guide;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("guide", self.guide);
    }

    friend bool operator==(const LottoGuideData&, const LottoGuideData&) = default;
};

}  // namespace game
