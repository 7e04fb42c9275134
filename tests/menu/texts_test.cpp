// The menu's texts in English and Russian through the real Menu scene: the tables, the value
// labels, and the texts one language leaves as they are.

#include <gtest/gtest.h>

#include "engine/ui_image.h"
#include "menu/menu_zv.h"
#include "menu_run.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

// One label of the Menu scene, by object name, with the exact text it must show in each language.
struct Text {
    const char* object;
    const char* english;
    const char* russian;
};

// One or more labels of every table, with the ones that read the same in both languages.
const Text kTexts[] = {
    {"GameTitle", "ZORVANT", "ЗОРВАНТ"},
    {"GameSubtitle", "MELKIRO", "МЕЛКИРО"},
    {"ButtonStartGame", "START GAME", "НАЧАТЬ ИГРУ"},
    {"ButtonExit", "EXIT", "ВЫХОД"},
    {"ButtonRate", "RATE THIS GAME", "ОЦЕНИТЬ ИГРУ"},
    {"ButtonLanguage", "ENGLISH", "РУССКИЙ"},
    {"LoadingText", "LOADING", "ЗАГРУЗКА"},
    {"GameModePanelTitle", "SELECT GAME MODE", "ВЫБОР РЕЖИМА ИГРЫ"},
    {"ButtonModeDeliveryLabel", "Delivery", "ДОСТАВКА"},
    {"ButtonModeFreeLabel", "FREEDOM", "СВОБОДА"},
    {"GameModeYear", "2021", "2021"},
    {"ParkingPanelTitle", "PARKING MODE", "РЕЖИМ ПАРКОВКА"},
    {"VoshozhdeniePanelTitle", "MOUNTAIN CLIMBING", "ВОСХОЖДЕНИЕ НА ГОРУ"},
    {"DostavkaLevelsTitle", "Delivery MODE", "ДОСТАВКА ГРУЗА"},
    {"Season3Label", "season 3", "СЕЗОН 3"},
    {"SesonPanel4Title", "season 4", "СЕЗОН 4"},
    {"ButtonBackSesonPanel4", "BACK", "НАЗАД"},
    {"LevelCompletedTitle", "COMPLETE", "ЗАВЕРШЕНО"},
    {"ButtonLevelCompletedOk", "OK", "OK"},
    {"optionsPanelTitle", "SETTINGS", "НАСТРОЙКИ"},
    {"ButtonGraphics", "GRAPHICS", "ГРАФИКА"},
    {"QualityName", "QUALITY GRAPHICS", "КАЧЕСТВО ГРАФИКИ"},
    {"VSyncName", "V-SYNC", "В-Синхронизация"},
    {"ButtonSchemeTilt", "accelerometer", "акселерометр"},
    {"GearsName", "Transmission", "Коробка передач"},
    {"CameraReturnName", "Return the camera to its original position",
     "Возврат камеры в исходное положение"},
    {"DeleteQuestion", "Are you sure you want to delete all save games?",
     "Вы действительно хотите удалить все сохранения игры?"},
    {"ButtonDeleteSaves", "delete save games", "удалить сохранения игры"},
    {"GameSoundName", "GENERAL SOUND", "ОБЩИЙ ЗВУК"},
    {"SliderEngineVolumeName", "ENGINE VOLUME", "ГРОМКОСТЬ ДВИГАТЕЛЯ"},
    {"QuitQuestion", "DO YOU REALLY WANT TO QUIT THE GAME?",
     "ВЫ ДЕЙСТВИТЕЛЬНО ХОТИТЕ ВЫЙТИ ИЗ ИГРЫ?"},
    {"BonusInvite", "Watch the video to get a bonus!", "Смотрите видео, чтобы получить бонус!"},
    {"BonusIs", "Bonus is 100 coins!", "Бонус 100 монет!"},
    {"ButtonBonusNoThanks", "No thanks", "Нет спасибо"},
    {"ButtonGdprPolicy", "PRIVACY POLICY", "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ"},
    {"ButtonGdprYes", "YES", "ДА"},
    // The ad network's name is not written in Russian, and T_reward slot 0 in neither language.
    {"MenuNetworkName", "ZORVANT ADS", "ZORVANT ADS"},
    {"BonusCoinSign", "$", "$"},
};

// Each test begins in the menu of a completed first run on a folder of its own, which means in
// English with the default settings.
class MenuTextsTest : public ::testing::Test {
  protected:
    MenuTextsTest() : run(save) { run.first_run_to_menu(); }
    // The language is 0 for English and 1 for Russian, and the same number is the index of the
    // flag picture. Other values would be compared with the Russian column, so a damaged language
    // cannot be checked with this helper.
    void expect_language(int language) {
        for (const Text& t : kTexts)
            EXPECT_EQ(run.text(t.object), language == 0 ? t.english : t.russian) << t.object;
        const bool english = language == 0;
        EXPECT_EQ(run.object("LanguageFlag").get_component<UiImage>()->picture, language);
        EXPECT_EQ(run.object("LanguageFlag2").get_component<UiImage>()->picture, language);
        // Exactly one of the two policy texts may be active; both on would overlap, and both off
        // would leave the panel without its text.
        EXPECT_EQ(run.object("MenuTextGDPR_ENG").active_self(), english);
        EXPECT_EQ(run.object("MenuTextGDPR_RUS").active_self(), !english);
    }
    // Keep this member above run: members are built in the order of their declaration, and the
    // constructor hands this folder to run.
    SaveFolder save;
    MenuRun run;
};

TEST_F(MenuTextsTest, TheLanguageButtonSwitchesEveryTableAndBackAgain) {
    expect_language(0);
    ASSERT_TRUE(run.click("ButtonLanguage"));
    expect_language(1);
    // Read without running a frame, so the button saves the language at once. If the key were
    // missing, at() would throw and the test would fail.
    EXPECT_EQ(save.on_disk().at("Perevods"), (std::variant<int, float>(1)));
    EXPECT_EQ(run.prefs().get_int("Rus_Eng_translations", -1), -1) << "the menu's switch leaves it";
    // The table texts above changed with the click, but value labels are refreshed on each 40th
    // frame. Forty frames contain one such frame wherever the count stands.
    run.frames(40);
    EXPECT_EQ(run.text("LevelReward"), "Награда: 0") << "the reward label follows within 40 frames";
    EXPECT_EQ(run.text("GameSound_Value"), "ВКЛ");
    ASSERT_TRUE(run.click("ButtonLanguage"));
    expect_language(0);
    // A menu started in Russian.
    run.prefs().set_int("Perevods", 1);
    // Here no button is involved: the menu has to take the language from the preference while it
    // loads.
    run.load("Menu");
    expect_language(1);
}

// The damaged value is 2, which belongs to neither language. The menu then leaves the labels as
// the scene file has them, and one press of the button goes from 2 to 0, not on to 3 or to
// Russian.
TEST_F(MenuTextsTest, ADamagedLanguageKeepsTheScenesTextsUntilTheButtonMakesItEnglish) {
    run.prefs().set_int("Perevods", 2);
    run.load("Menu");
    EXPECT_EQ(run.text("ButtonStartGame"), "START GAME") << "the scene's own text";
    EXPECT_EQ(run.text("LevelReward"), "Reward: 0") << "the scene's own text";
    EXPECT_EQ(run.text("Quality_Value"), "");
    run.click("ButtonLanguage");
    EXPECT_EQ(flags::Menu_zv.Perevod_numers, 0);
    expect_language(0);
}

// A preference key and the value put under it, the label that shows that setting, and the text
// expected in each language.
struct ValueText {
    const char* key;
    int value;
    const char* object;
    const char* english;
    const char* russian;
};

// The number is an index and not what the player reads: ResetTimeCamPos 0 shows "1", 9 shows "20"
// and 10 shows "INFINITELY". The scales also run in different directions: QUALITYSET 0 is the
// lowest quality, while QUALITY_TextureSize 0 is "HIGH" and 3 is "VERY LOW".
const ValueText kValues[] = {
    {"QUALITYSET", 0, "Quality_Value", "VERY LOW", "ОЧЕНЬ НИЗКОЕ"},
    {"QUALITYSET", 5, "Quality_Value", "ULTRA", "УЛЬТРА"},
    {"ViewDistance", 2, "ViewDistance_Value", "MEDIUM", "СРЕДНИЯ"},
    {"QUALITY_TextureSize", 0, "TextureSize_Value", "HIGH", "ВЫСОКОЕ"},
    {"QUALITY_TextureSize", 3, "TextureSize_Value", "VERY LOW", "ОЧЕНЬ НИЗКОЕ"},
    {"QualityTextures", 2, "Anisotropic_Value", "ALL", "ПОЛНАЯ"},
    {"LIGHT_SUN_SHADWOSSS", 0, "Shadows_Value", "OFF", "ВЫКЛ"},
    {"GRASS_ON_OFFS", 1, "Grass_Value", "ON", "ВКЛ"},
    {"POST_EFFECTS_BLOOM_ON", 1, "Bloom_Value", "ON", "ВКЛ"},
    {"V_SYNCS", 1, "VSync_Value", "ON", "ОЖИДАТЬ"},
    {"GEARS_ONOFF", 1, "Gears_Value", "ON", "ВКЛ"},
    {"MirrorBokovoeZerkalo", 1, "Mirrors_Value", "ON", "ВКЛ"},
    {"ResetTimeCamPos", 0, "CameraReturn_Value", "1", "1"},
    {"ResetTimeCamPos", 9, "CameraReturn_Value", "20", "20"},
    {"ResetTimeCamPos", 10, "CameraReturn_Value", "INFINITELY", "бесконечно"},
};

TEST_F(MenuTextsTest, ValueLabelsShowEachSettingInTheMenusLanguage) {
    for (int language : {0, 1}) {
        // The setting and the language are written first and the scene is loaded after them, so
        // the label is checked as the menu starts, without waiting for a refresh. That makes 30
        // loads for the 15 rows, and values from earlier rows stay in the preferences.
        for (const ValueText& v : kValues) {
            run.prefs().set_int(v.key, v.value);
            run.prefs().set_int("Perevods", language);
            run.load("Menu");
            EXPECT_EQ(run.text(v.object), language == 0 ? v.english : v.russian)
                << v.key << " " << v.value;
        }
    }
    // The sound switches are floats.
    run.prefs().set_float("AudioMusicVolume", 0.0f);
    // The language is still Russian from the last pass of the loop, hence the Russian words. The
    // quick sound was not touched and stays on.
    run.load("Menu");
    EXPECT_EQ(run.text("MenuMusic_Value"), "ВЫКЛ");
    EXPECT_EQ(run.text("QuickSound_Value"), "ВКЛ");
}

TEST_F(MenuTextsTest, ValueLabelsFollowOnTheFortiethFrameAndSyncTwoKeepsTheLastText) {
    run.menu().V_SYNCS(1);
    while (run.engine().time().frame % 40 != 39) run.frames(1);
    // The loop above stops one frame short of a multiple of 40, so the setting has already changed
    // while its label still shows the old text.
    EXPECT_EQ(run.text("VSync_Value"), "OFF");
    run.frames(1);
    EXPECT_EQ(run.text("VSync_Value"), "ON");
    // The second call takes the setting from 1 to 2. The display receives the 2, but the label has
    // no entry for it and must keep "ON" through the next refresh.
    run.menu().V_SYNCS(1);
    EXPECT_EQ(run.menu().V_SYNC, 2);
    EXPECT_EQ(run.engine().display().vsync, 2);
    run.frames(40);
    EXPECT_EQ(run.text("VSync_Value"), "ON") << "vertical sync 2 has no text of its own";
}

}  // namespace
}  // namespace zv
