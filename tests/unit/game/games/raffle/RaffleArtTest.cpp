/*
 * Checks which atlas the raffle ticket pictures come from. The fixture fakes the localized sprite
 * lookup, so the first field of a result tells its source. The parameterized suite runs each
 * language of the table through both pictures, and the last test lets the lookup find nothing.
 */
#include "game/games/raffle/RaffleArt.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/i18n/LanguageConst.h"
#include "unit/game/ui/GameUiTestSupport.h"

namespace {

using game::GameLanguage;
using game::RaffleArt;
using game::SpriteRef;

// Which ticket pictures come from the language folder in which language.
struct TicketCase {
    const char* name;
    GameLanguage language;
    bool localizedBackground;
    bool localizedType;
};

// gtest finds this overload by the argument's namespace and prints a failing case by its name
// instead of its bytes.
void PrintTo(const TicketCase& c, std::ostream* out) { *out << c.name; }

const TicketCase kTicketCases[] = {
    {"English", GameLanguage::English, false, false},
    {"Indonesian", GameLanguage::Indonesian, true, true},
    {"Hindi", GameLanguage::Hindi, true, false},
    {"HindiEnglish", GameLanguage::Hindi_English, false, false},
    {"PortugueseBR", GameLanguage::Portuguese_BR, true, false},
};

class RaffleArtTest : public ::testing::Test, protected gameuitest::ScreenFixture {
protected:
    void SetUp() override {
        saved_ = game::LanguageConst::sysLanguage;
        manager->localizedSprite = [](const std::string& name) { return SpriteRef{"local", name}; };
    }
    // sysLanguage is global, so without this the next test would start in the language of this
    // one.
    void TearDown() override { game::LanguageConst::sysLanguage = saved_; }

private:
    GameLanguage saved_{};
};

class RaffleTicketArt : public RaffleArtTest, public ::testing::WithParamInterface<TicketCase> {};

TEST_P(RaffleTicketArt, LocalizedPicturesOnlyWhereTheLanguageHasThem) {
    const auto& c = GetParam();
    game::LanguageConst::sysLanguage = c.language;
    EXPECT_EQ(RaffleArt::GetRaffleTicketBGSpr("gold"),
              (SpriteRef{c.localizedBackground ? "local" : "raffle", "img_raffle_bg_gold"}));
    EXPECT_EQ(RaffleArt::GetRaffleTicketTypeSpr("gold"),
              (SpriteRef{c.localizedType ? "local" : "raffle", "img_txt_gold"}));
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Languages, RaffleTicketArt, ::testing::ValuesIn(kTicketCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RaffleArtTest, WithoutALocalizedPictureTheAtlasSpriteStays) {
    game::LanguageConst::sysLanguage = GameLanguage::Indonesian;
    // Indonesian normally takes this picture from "local", so the "raffle" result can only come
    // from the empty lookup.
    manager->localizedSprite = [](const std::string&) { return std::optional<SpriteRef>{}; };
    EXPECT_EQ(RaffleArt::GetRaffleTicketBGSpr("gold"), (SpriteRef{"raffle", "img_raffle_bg_gold"}));
}

}  // namespace
