// The level's boards with words on them, in both of the game's languages: the board at the start
// ("START", and on its back "GOOD LUCK") and the finish gate's banner ("FINISH"; free ride, which
// has no finish, says "END" at the far end of its main road). Each word is an object of its own,
// one for Russian and one for English, which the level's Settings_game_zv shows or hides by the
// player's language.

#include "block_text.h"
#include "level_builder.h"

namespace zvl {

namespace {

constexpr double kPixel = 0.1;  // m, one square of a letter
const V3 kInk(0.12, 0.12, 0.14);

// One word on a board's face: an object at `at` (the face's centre, just off it) turned `yaw`
// about its parent, facing its own +z.
Json word(const std::string& name, const std::string& text, const V3& at, double yaw,
          double pixel = kPixel) {
    MeshBuilder m;
    add_block_text(m, text, V3(0.0), pixel, kInk);
    Json o = object(name, at, V3(0, yaw, 0));
    Json r = m.renderer("", false, false, 3);
    r["cast_shadows"] = false;
    add_component(o, r);
    return o;
}

// A board on two posts, its front facing its own +z, with a word pair on each face.
Json board(const std::string& name, const V3& at, double yaw, const std::string& front_ru,
           const std::string& front_en, const std::string& back_ru, const std::string& back_en,
           std::vector<std::string>& words, const std::string& path) {
    Json b = object(name, at, V3(0, yaw, 0));
    b["tag"] = "Ograda";
    const double width = 3.4, height = 1.1, top = 2.8;
    add_component(b, box_collider(V3(width, top, 0.2), V3(0, top * 0.5, 0)));
    for (double side : {-1.0, 1.0})
        add_child(b, part(side < 0 ? "Post_L" : "Post_R", "box",
                          V3(side * (width * 0.5 - 0.2), (top - height) * 0.5, 0),
                          V3(0.12, top - height, 0.12), V3(0.4, 0.3, 0.2), "wood"));
    add_child(b, part("Board", "box", V3(0, top - height * 0.5, 0), V3(width, height, 0.08),
                      V3(0.95, 0.93, 0.86)));
    const V3 front(0, top - height * 0.5, 0.05), back(0, top - height * 0.5, -0.05);
    const struct {
        const char* suffix;
        const std::string& text;
        V3 at;
        double yaw;
    } faces[] = {{"_RU", front_ru, front, 0.0},
                 {"_EN", front_en, front, 0.0},
                 {"_Back_RU", back_ru, back, 180.0},
                 {"_Back_EN", back_en, back, 180.0}};
    for (const auto& f : faces) {
        if (f.text.empty()) continue;
        const std::string word_name = "Word" + std::string(f.suffix);
        double pixel =
            std::min(kPixel, (width - 0.3) / std::max(1.0, block_text_width(f.text, 1.0)));
        add_child(b, word(word_name, f.text, f.at, f.yaw, pixel));
        words.push_back(path + "/" + name + "/" + word_name);
    }
    return b;
}

}  // namespace

std::vector<std::string> LevelBuilder::add_language_boards() {
    // In Settings_game_zv's order: Russian at even places, English at odd ones.
    std::vector<std::string> words;
    Json group = object("Boards");
    const Road& main = roads_[0];
    const double hw = main.half_width();
    // Ahead of the truck on its right, clear of the yard's clutter; its front faces the truck.
    const double s_board = std::min(start_s_ + 16.0, finish_s_ - 20.0);
    V2 d = main.dir_at(s_board), p = main.pos_at(s_board) - left_of(d) * (hw + 2.5);
    std::vector<std::string> start_words;
    add_child(group, board("Start_board", V3(p.x, grid_.height(p) - 0.05, p.y), yaw_of(-d), "СТАРТ",
                           "START", "УДАЧИ", "GOOD LUCK", start_words, "Boards"));
    occupy(p, 2.5);
    if (spec_.finish_enabled) {
        // On the finish gate's banner, facing the truck that comes to it.
        const double gs = finish_s_ - 9.0;
        V2 g = main.pos_at(gs), gd = main.dir_at(gs);
        Json plate =
            object("Finish_words", V3(g.x, main.height_at(gs) + 5.6, g.y), V3(0, yaw_of(-gd), 0));
        add_child(plate, part("Plate", "box", V3(0, 0, 0.1), V3(2.0 * hw - 0.5, 0.85, 0.04),
                              V3(0.97, 0.97, 0.95)));
        add_child(plate, word("Word_RU", "ФИНИШ", V3(0, 0, 0.13), 0.0));
        add_child(plate, word("Word_EN", "FINISH", V3(0, 0, 0.13), 0.0));
        add_child(group, plate);
        words.insert(words.end(), {start_words[0], start_words[1], "Boards/Finish_words/Word_RU",
                                   "Boards/Finish_words/Word_EN"});
    } else {
        // At the far end of the main road, facing the truck that drives to it.
        const double s_end = main.length - 12.0;
        V2 e = main.dir_at(s_end), q = main.pos_at(s_end) - left_of(e) * (hw + 2.5);
        std::vector<std::string> end_words;
        add_child(group, board("End_board", V3(q.x, grid_.height(q) - 0.05, q.y), yaw_of(-e),
                               "КОНЕЦ", "END", "", "", end_words, "Boards"));
        occupy(q, 2.5);
        words.insert(words.end(), {start_words[0], start_words[1], end_words[0], end_words[1]});
    }
    words.insert(words.end(), {start_words[2], start_words[3]});
    objects_.push_back(group);
    return words;
}

}  // namespace zvl
