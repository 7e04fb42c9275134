// The player is told about their save in the menu: a damaged save in the first menu frames, a save
// that did not go through as soon as it fails; each once, in the menu's language.

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "engine/json_file_preference_store.h"
#include "menu/menu_zv.h"
#include "menu_run.h"

namespace zv {
namespace {

using Step = JsonFilePreferenceStore::SaveStep;

void write_text(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SaveNotice, ADamagedSaveIsToldInTheFirstMenuFramesAndOnlyOnce) {
    SaveFolder save;
    write_text(save.file().string() + ".bak",
               R"({"New_Game1": {"i": 1}, "Money_all": {"i": 300}})");
    write_text(save.file(),
               R"({"New_Game1": {"i": 1}, "Money_all": {"i": "900"}, "Level_2": {"i": 0}})");
    {
        MenuRun run(save);
        run.load("Menu");
        EXPECT_TRUE(run.visible("SaveNotice"));
        const std::string text = run.text("SaveNotice");
        EXPECT_TRUE(has(text, "Part of your save was damaged")) << text;
        EXPECT_TRUE(has(text, "1 value was restored from the backup")) << text;
        EXPECT_TRUE(has(text, save.file().string() + ".damaged-1"))
            << "where the copy is: " << text;
        EXPECT_EQ(flags::Menu_zv.MY_MONEY_ALL, 300) << "the bad entry came from the backup";
        run.seconds(11.0);
        EXPECT_TRUE(run.visible("SaveNotice"));
        run.seconds(1.5);
        EXPECT_FALSE(run.visible("SaveNotice")) << "it goes after a while";
    }
    // The menu saved the repaired game, so the next start has nothing to tell.
    MenuRun next(save);
    next.load("Menu");
    EXPECT_FALSE(next.visible("SaveNotice"));
    EXPECT_EQ(flags::Menu_zv.MY_MONEY_ALL, 300);
}

TEST(SaveNotice, ItIsToldInTheMenusLanguage) {
    SaveFolder save;
    write_text(save.file(), R"({"New_Game1": {"i": 1}, "Perevods": {"i": 1}, "bad": []})");
    MenuRun run(save);
    run.load("Menu");
    EXPECT_TRUE(run.visible("SaveNotice"));
    EXPECT_TRUE(has(run.text("SaveNotice"), "Часть сохранения была повреждена"))
        << run.text("SaveNotice");
    run.menu().PEREVOD_TEXTOV();  // the player switches to English while it shows
    run.frames(1);
    EXPECT_TRUE(has(run.text("SaveNotice"), "Part of your save was damaged"))
        << run.text("SaveNotice");
}

TEST(SaveNotice, AFailedSaveIsToldOnceUntilSavingWorksAgain) {
    SaveFolder save;
    MenuRun run(save);
    run.first_run_to_menu();
    auto& store = dynamic_cast<JsonFilePreferenceStore&>(run.prefs());
    int fault = ENOSPC;
    store.set_save_step_hook([&fault](Step step) { return step == Step::write_temp ? fault : 0; });
    EXPECT_FALSE(run.visible("SaveNotice"));

    run.menu().SoundALLChange(0);  // a settings handler: writes and saves
    run.frames(1);
    ASSERT_TRUE(run.visible("SaveNotice"));
    EXPECT_EQ(run.text("SaveNotice"),
              "Progress could not be saved: no space left on the device. The game tries again at "
              "the next save.");
    EXPECT_TRUE(run.click("SaveNotice")) << "a tap hides it";
    run.frames(1);
    EXPECT_FALSE(run.visible("SaveNotice"));

    run.menu().SoundALLChange(1);  // fails again: already told
    run.frames(1);
    EXPECT_FALSE(run.visible("SaveNotice"));

    fault = 0;
    run.menu().SoundALLChange(0);  // the retry goes through, with everything written so far
    run.frames(1);
    EXPECT_FALSE(run.visible("SaveNotice"));
    EXPECT_EQ(std::get<float>(save.on_disk().at("AudioSoundVolume")), 0.0f);

    fault = EROFS;
    run.menu().SoundALLChange(1);
    run.frames(1);
    EXPECT_TRUE(run.visible("SaveNotice")) << "a new failure after a good save is told again";
    EXPECT_TRUE(has(run.text("SaveNotice"), "read-only")) << run.text("SaveNotice");
}

}  // namespace
}  // namespace zv
