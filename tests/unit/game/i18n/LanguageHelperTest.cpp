// A localized label follows every table load: its text, and in Hindi the
// Devanagari font of its slot.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageConst.h"
#include "game/i18n/LanguageHelper.h"
#include "game/i18n/LocalizationManager.h"

namespace {

using game::GameLanguage;
using game::LanguageConst;
using game::LocalizationManager;

class LanguageHelperTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Language and table are process-wide. A language other than English left behind would
        // make the labels of the next test refresh as soon as their helper is added.
        LanguageConst::sysLanguage = GameLanguage::English;
        LocalizationManager::Instance().Read("");
    }

    // A table load: the table replaced, then every registered element told.
    void LoadTable(GameLanguage language, const std::string& title) {
        // The language is set before the elements are told, because a refresh depends on it as
        // well as on the table: it decides the font.
        LanguageConst::sysLanguage = language;
        LocalizationManager::Instance().Read("txt_title\x02" + title + "\r\n");
        LocalizationManager::Instance().OnReadLanguageOver();
    }

    // Builds a label with a text that is in no table, so a test can tell an untouched label from a
    // refreshed one. Call it before adding the LanguageHelper, which needs the finished label when
    // it refreshes at once.
    engine::ui::Text& Label(engine::GameObject& object, const std::string& font, bool rich) {
        auto& text = object.AddComponent<engine::ui::Text>();
        text.SetFont(font);
        text.SetRichText(rich);
        text.SetText("built-in");
        return text;
    }

    engine::Engine engine_{{.simulated = true}};
};

TEST_F(LanguageHelperTest, RichLabelSwapsToTheDevanagariSlotInHindiAndBack) {
    auto& object = engine_.SceneRoot().CreateChild("title");
    auto& text = Label(object, "normal_Bold2", true);
    object.AddComponent<game::LanguageHelper>(game::LanguageHelper::Keys{.key = "txt_title"});
    EXPECT_EQ(text.Value(), "built-in");  // in English the element keeps its text until a load

    LoadTable(GameLanguage::Hindi, "रोज़ इनाम");
    EXPECT_EQ(text.Value(), "रोज़ इनाम");
    EXPECT_EQ(text.Font(), "hindi_Bold2");

    // The way back needs the font the label started with, since this load brings only a language
    // and a text.
    LoadTable(GameLanguage::Portuguese_BR, "Prêmio diário");
    EXPECT_EQ(text.Value(), "Prêmio diário");
    EXPECT_EQ(text.Font(), "normal_Bold2");
}

TEST_F(LanguageHelperTest, PlainLabelKeepsItsFontAndAnOtherFontIsLeftAlone) {
    auto& plainObject = engine_.SceneRoot().CreateChild("plain");
    // The font changes only for a rich label in a known slot. This one has the slot normal_Mid but
    // is not rich, and the other below is rich but uses digits_font, which is no slot. The text
    // does not depend on either condition.
    auto& plain = Label(plainObject, "normal_Mid", false);
    plainObject.AddComponent<game::LanguageHelper>(game::LanguageHelper::Keys{.key = "txt_title"});
    auto& otherObject = engine_.SceneRoot().CreateChild("other");
    auto& other = Label(otherObject, "digits_font", true);
    otherObject.AddComponent<game::LanguageHelper>(game::LanguageHelper::Keys{.key = "txt_title"});

    LoadTable(GameLanguage::Hindi, "इनाम");
    EXPECT_EQ(plain.Font(), "normal_Mid");
    EXPECT_EQ(plain.Value(), "इनाम");
    EXPECT_EQ(other.Font(), "digits_font");
}

TEST_F(LanguageHelperTest, CreatedWhileNotEnglishRefreshesAtOnce) {
    // Language and table must be in place before the helper is added. OnReadLanguageOver is not
    // called here, so the text can only come from the helper's own start.
    LanguageConst::sysLanguage = GameLanguage::Indonesian;
    LocalizationManager::Instance().Read("txt_title\x02Hadiah\r\n");
    auto& object = engine_.SceneRoot().CreateChild("title");
    auto& text = Label(object, "normal_Bold1", true);
    object.AddComponent<game::LanguageHelper>(game::LanguageHelper::Keys{.key = "txt_title"});
    EXPECT_EQ(text.Value(), "Hadiah");
}

TEST_F(LanguageHelperTest, LaterLoadsReachOnlyTheElementsThatStillHaveTheirHelper) {
    auto& goneObject = engine_.SceneRoot().CreateChild("gone");
    Label(goneObject, "normal_Bold1", true);
    goneObject.AddComponent<game::LanguageHelper>(game::LanguageHelper::Keys{.key = "txt_title"});
    auto gone = goneObject.GetHandle();
    auto& strippedObject = engine_.SceneRoot().CreateChild("stripped");
    auto& stripped = Label(strippedObject, "normal_Bold1", true);
    // Only the helper is destroyed; the object and its Text stay, so the label can still be read
    // after the load.
    strippedObject.AddComponent<game::LanguageHelper>(game::LanguageHelper::Keys{.key = "txt_title"}).Destroy();
    // Created last, so its refresh shows that the two removed helpers before it do not end the
    // round.
    auto& keptObject = engine_.SceneRoot().CreateChild("kept");
    auto& kept = Label(keptObject, "normal_Bold1", true);
    keptObject.AddComponent<game::LanguageHelper>(game::LanguageHelper::Keys{.key = "txt_title"});
    goneObject.Destroy();
    // Destruction is finished by running a frame. Without it the load below could still meet a
    // living element, and the assertion after it rules that out.
    engine_.Frame(1.0 / 60);
    ASSERT_FALSE(gone);

    LoadTable(GameLanguage::Hindi, "इनाम");
    EXPECT_EQ(stripped.Value(), "built-in") << "a label whose helper was removed keeps its text";
    EXPECT_EQ(stripped.Font(), "normal_Bold1");
    EXPECT_EQ(kept.Value(), "इनाम") << "the load went on past the destroyed element";
    EXPECT_EQ(kept.Font(), "hindi_Bold1");
}

}  // namespace
