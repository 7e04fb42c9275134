// The player's key bindings: what a pressed key stands for once they are applied, which keys a
// slot refuses, how they are stored, and what a damaged store does to them.

#include "settings/control_bindings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/key_codes.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "state/key_catalogue.h"

namespace zv {
namespace {

// Positions in the table of actions. The same numbers end the stored names, so the camera's main
// key is "KeyMain10".
constexpr int kAccelerate = 0;
constexpr int kSteerLeft = 2;
constexpr int kHeadlights = 9;
constexpr int kCamera = 10;

int code(const char* name) { return key_codes::code_of(name); }

class Bindings : public ::testing::Test {
  protected:
    // `input` refers to the model inside `engine`, which is declared before it and so already
    // exists here.
    Bindings() : engine(EngineConfig{}, nullptr), input(engine.system<InputModel>()) {}
    // The frame after applying lets the new bindings settle, so a test's next press is read
    // entirely under them.
    void apply(const ControlBindings& b) {
        b.apply(input);
        engine.frame();
    }
    // Exactly one frame runs after the key is queued, so key_down() can be checked straight after
    // this call, and key_up() straight after release().
    void press(const char* key) {
        input.queue_key(key, true);
        engine.frame();
    }
    void release(const char* key) {
        input.queue_key(key, false);
        engine.frame();
    }
    Engine engine;
    InputModel& input;
};

TEST_F(Bindings, TheDefaultsDriveAsTheGameAlwaysDid) {
    apply(ControlBindings());
    struct Case {
        const char* pressed;
        const char* reads;
    };
    // The left name is the key on the device, the right one the key the game asks about. An action
    // answers to each of its keys, so Down also reads as S and the pad's left as Left.
    for (const Case& c :
         {Case{"Up", "Up"}, Case{"W", "W"}, Case{"Down", "S"}, Case{"Left", "A"},
          Case{"D", "Right"}, Case{"Space", "Space"}, Case{"H", "H"}, Case{"E", "E"},
          Case{"Q", "Q"}, Case{"M", "M"}, Case{"L", "L"}, Case{"C", "C"}, Case{"P", "P"},
          Case{"Escape", "Escape"}, Case{"pad_b", "pad_b"}, Case{"pad_dpleft", "Left"},
          Case{"pad_y", "C"}, Case{"pad_start", "P"}}) {
        press(c.pressed);
        EXPECT_TRUE(input.key(c.reads)) << c.pressed << " stands for " << c.reads;
        release(c.pressed);
        // In the frame of the release key_up() is already true and key() already false; the two
        // never overlap here.
        EXPECT_TRUE(input.key_up(c.reads)) << c.pressed;
        EXPECT_FALSE(input.key(c.reads)) << c.pressed;
    }
}

TEST_F(Bindings, AChosenKeyStandsForItsActionAndTheKeyItReplacedForNothing) {
    ControlBindings b;
    // Slot 0 holds Up by default, so J takes its place, while W in slot 1 stays bound to the same
    // action.
    ASSERT_EQ(b.bind(kAccelerate, 0, code("J")), ControlBindings::Bind::Done);
    apply(b);
    press("J");
    EXPECT_TRUE(input.key_down("Up"));
    EXPECT_TRUE(input.key("W")) << "the action's keys, whichever the game reads";
    release("J");
    press("Up");
    EXPECT_FALSE(input.key("Up")) << "moved away: it drives nothing now";
    release("Up");
    press("W");
    EXPECT_TRUE(input.key("Up")) << "the second key still accelerates";
    release("W");
}

TEST_F(Bindings, TwoKeysOfOneActionHoldItUntilBothAreUpAndAQuickTapStillCounts) {
    apply(ControlBindings());
    press("Left");
    press("A");
    // Left and A are two slots of one action, so letting go of one must not end the steering or
    // report a release.
    release("Left");
    EXPECT_TRUE(input.key("Left")) << "A still holds the steering";
    release("A");
    EXPECT_TRUE(input.key_up("Left"));
    // Down and up within one frame: both show in that frame.
    input.queue_key("L", true);
    input.queue_key("L", false);
    engine.frame();
    EXPECT_TRUE(input.key_down("L"));
    EXPECT_TRUE(input.key_up("L"));
}

TEST_F(Bindings, ASlotRefusesAKeyInUseAReservedKeyAndTheWrongKind) {
    struct Case {
        int action, slot;
        const char* key;
        ControlBindings::Bind expected;
    };
    // Slots 0 and 1 take keyboard keys and slot 2 a pad button. W is refused because it already
    // accelerates, while L is accepted because the slot that asks for it is the one that holds it.
    const Case cases[] = {
        {kHeadlights, 0, "W", ControlBindings::Bind::InUse},
        {kHeadlights, 1, "pad_y", ControlBindings::Bind::NeedsKey},
        {kHeadlights, 2, "J", ControlBindings::Bind::NeedsPadButton},
        {kHeadlights, 0, "Escape", ControlBindings::Bind::Reserved},
        {kHeadlights, 0, "Backspace", ControlBindings::Bind::Reserved},
        {kHeadlights, 0, "F11", ControlBindings::Bind::Reserved},
        {kHeadlights, 0, "L", ControlBindings::Bind::Done},  // its own key again
        {kHeadlights, 1, "J", ControlBindings::Bind::Done},
        {kHeadlights, 2, "pad_a", ControlBindings::Bind::Done},
    };
    for (const Case& c : cases) {
        // Fresh defaults for each row, so a binding accepted in one cannot make a key count as in
        // use in the next.
        ControlBindings b;
        const ControlBindings before = b;
        EXPECT_EQ(b.bind(c.action, c.slot, code(c.key)), c.expected) << c.key;
        if (c.expected == ControlBindings::Bind::Done) {
            EXPECT_EQ(b.code(c.action, c.slot), code(c.key));
        } else {
            // A refusal must leave the whole set as it was, not only the slot asked about.
            EXPECT_EQ(b, before) << c.key << " changed nothing";
        }
    }
    ControlBindings b;
    EXPECT_EQ(b.bind(kHeadlights, 0, 7777), ControlBindings::Bind::Unknown);
    // The answer is the action and the slot together: W is the second key, slot 1, of
    // accelerating.
    EXPECT_EQ(b.user_of(code("W")), std::make_pair(kAccelerate, 1));
}

TEST_F(Bindings, TheyAreStoredAsKeyCodesAndReadBack) {
    ControlBindings b;
    ASSERT_EQ(b.bind(kCamera, 0, code("V")), ControlBindings::Bind::Done);
    ASSERT_EQ(b.bind(kCamera, 2, code("pad_leftstick")), ControlBindings::Bind::Done);
    b.clear(kSteerLeft, 1);
    MemoryPreferenceStore prefs;
    b.write(prefs);
    // Written as plain numbers instead of code("V") on purpose of the check: players' stored
    // preferences hold these values, so a renumbering of the keys must fail here.
    EXPECT_EQ(prefs.get_int("KeyMain10", -1), 25);
    EXPECT_EQ(prefs.get_int("KeyPad10", -1), 1007);
    EXPECT_EQ(prefs.get_int("KeyAlt2", -1), 0) << "an empty slot is stored as 0";
    Log log;
    // The cleared slot takes part in this comparison: a stored 0 has to come back as empty and not
    // as the default key, which is used only when the entry is absent.
    EXPECT_EQ(ControlBindings::read(prefs, log), b);
    EXPECT_EQ(ControlBindings::read(MemoryPreferenceStore(), log), ControlBindings())
        << "absent: defaults";
    EXPECT_TRUE(log.recent().empty());
}

TEST_F(Bindings, StoredKeysThatMeanNothingAreIgnoredWithOneLineEachAndTheDefaultKept) {
    MemoryPreferenceStore prefs;
    prefs.set_int("KeyMain12", 4);   // no such action
    prefs.set_int("KeyMain007", 4);  // not how the game writes a number
    prefs.set_int("KeyMainX", 4);
    prefs.set_int("KeyAlt3", 7777);       // no such key
    prefs.set_int("KeyPad9", code("J"));  // a key where a pad button goes
    prefs.set_int("KeyMain9", 1000);      // a pad button where a key goes
    prefs.set_int("KeyMain11", code("Escape"));
    prefs.set_float("KeyAlt0", 3.0f);       // not a whole number
    prefs.set_int("KeyMain10", code("V"));  // and one good binding among them
    Log log;
    const ControlBindings b = ControlBindings::read(prefs, log);
    // One line for each bad entry: three names that fit no action and five values that do not suit
    // their slot. The good binding adds none.
    EXPECT_EQ(log.recent().size(), 8u);
    const ControlBindings defaults;
    // The five bad entries that do name a real slot, as action and slot: KeyAlt3 is {3, 1},
    // KeyPad9 {9, 2}, KeyMain9 {9, 0}, KeyMain11 {11, 0} and KeyAlt0 {0, 1}.
    for (auto [action, slot] : {std::pair{3, 1}, {9, 2}, {9, 0}, {11, 0}, {0, 1}})
        EXPECT_EQ(b.code(action, slot), defaults.code(action, slot)) << action << "/" << slot;
    EXPECT_EQ(b.code(kCamera, 0), code("V"));
}

TEST_F(Bindings, ACaptureTakesTheNextKeyAndItsReleaseFromTheGame) {
    apply(ControlBindings());
    input.begin_capture();
    press("P");
    ASSERT_TRUE(input.captured());
    // The captured name comes back in lower case, whatever case it was queued in.
    EXPECT_EQ(*input.captured(), "p");
    EXPECT_FALSE(input.key("P"));
    input.end_capture();
    // The key went down during the capture, so its release belongs to the capture too, even though
    // that has ended by now.
    release("P");
    EXPECT_FALSE(input.key_up("P")) << "the pause key released after the capture does not pause";
    // Only that one release is swallowed; the next press of the same key reaches the game again.
    press("P");
    EXPECT_TRUE(input.key_down("P"));
    release("P");
}

TEST_F(Bindings, NewBindingsTakeAHeldKeyOverWithoutAPressOrARelease) {
    apply(ControlBindings());
    // J belongs to no action by default, so for now it reads as itself.
    press("J");
    EXPECT_TRUE(input.key("J"));
    ControlBindings b;
    ASSERT_EQ(b.bind(kHeadlights, 0, code("J")), ControlBindings::Bind::Done);
    // J stays down across the change. The hold passes from J to L silently, since a reported press
    // would switch the headlights and a reported release would be one the player never made.
    apply(b);
    EXPECT_TRUE(input.key("L"));
    EXPECT_FALSE(input.key_down("L"));
    EXPECT_FALSE(input.key("J"));
    EXPECT_FALSE(input.key_up("J"));
    release("J");
    EXPECT_TRUE(input.key_up("L"));
}

TEST(KeyCodes, EveryCodeNamesOneKeyAndBack) {
    // The range takes in the keyboard codes and the pad buttons, which are numbered from 1000.
    // Codes without a name are gaps and are passed over.
    for (int c = 0; c < 1100; ++c) {
        const std::string_view name = key_codes::name_of(c);
        if (name.empty()) continue;
        // Looking the name up again must give the same code, so two codes sharing a name would
        // fail here.
        EXPECT_EQ(key_codes::code_of(name), c) << name;
        EXPECT_EQ(key_codes::is_pad_button(c), c >= key_codes::kFirstPadButton) << name;
    }
    EXPECT_EQ(key_codes::code_of("left shift"), 225) << "any case";
    EXPECT_EQ(key_codes::code_of("Ö"), key_codes::kNone);
    EXPECT_EQ(key_codes::label_of(1010), "PAD RB");
    EXPECT_EQ(key_codes::label_of(0), "—");
}

}  // namespace
}  // namespace zv
