/*
 * Feeds small scenes written as JSON text to the scene manager and checks the objects, field
 * values, references and named operations that come out, as well as the error text for bad data.
 * The fixture registers a component's members by name, and those names are the keys the JSON uses.
 * The helper asks for a load, runs one frame and returns the last error, so tests look objects up
 * only after it. Paths in references start at the scene's root, or at the template's own root when
 * a template is instantiated.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/op_binding.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/template_library.h"

namespace zv {
namespace {

// The members registered as fields can be set from scene data. calls and last_int are left out of
// the registration, so only the operations Poke and Set change them.
class Target : public Component {
  public:
    // Registered with static_field, so the registry knows the name, but a scene that sets it on
    // one component is refused.
    static int shared_count;
    int number = 0;
    float amount = 0.0f;
    std::string label;
    bool flag = false;
    Vec3 where{0.0f};
    ObjectHandle other;
    // Scene data writes this as an object's path, as it does for other; the load then takes the
    // Target component found on that object.
    Ref<Target> peer;
    std::vector<ObjectHandle> many;
    int calls = 0;
    int last_int = -1;
    void Poke() { ++calls; }
    void Set(int v) { last_int = v; }
};
int Target::shared_count = 0;

class SceneData : public ::testing::Test {
  protected:
    SceneData() : engine(EngineConfig{}, nullptr) {
        // Registration has to come before a load, because a component type or field the registry
        // doesn't know makes the load fail.
        engine.registry()
            .add<Target>("Target")
            .field("number", &Target::number)
            .field("amount", &Target::amount)
            .field("label", &Target::label)
            .field("flag", &Target::flag)
            .field("where", &Target::where)
            .field("other", &Target::other)
            .field("peer", &Target::peer)
            .field("many", &Target::many)
            .static_field("shared_count", &Target::shared_count)
            .op("Poke", &Target::Poke)
            .op("Set", &Target::Set);
    }
    // Loads a scene from JSON text; returns the load's error ("" when it went well).
    std::string load(const std::string& text) {
        // The name is the same each time, so later text takes the place of earlier text. It is
        // also why the expected errors begin with "S.json".
        engine.scenes().add_scene("S", nlohmann::json::parse(text));
        engine.scenes().load("S");
        // The scene is built during this frame, so the error is read only afterwards.
        engine.frame();
        return engine.scenes().last_error();
    }
    Engine engine;
};

TEST_F(SceneData, FieldsAndReferencesAreWired) {
    // A refers to B and to B's child, which both come later in the text, and B is inactive.
    // References therefore can't be resolved while the objects are still being made one by one,
    // nor may they skip inactive objects.
    ASSERT_EQ(load(R"({"objects": [
        {"name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "Player",
         "components": [{"type": "Target", "number": 7, "amount": 0.25, "label": "Грузовик",
                         "flag": true, "where": [4, 5, 6], "other": "B/C", "peer": "B", "many": ["B", "B/C"]}]},
        {"name": "B", "active": false, "components": [{"type": "Target", "enabled": false}],
         "children": [{"name": "C"}]}
    ]})"),
              "");
    Object* a = engine.scene().find("A");
    ASSERT_NE(a, nullptr);
    auto* t = a->get_component<Target>();
    EXPECT_EQ(t->number, 7);
    EXPECT_FLOAT_EQ(t->amount, 0.25f);
    EXPECT_EQ(t->label, "Грузовик");
    EXPECT_TRUE(t->flag);
    EXPECT_EQ(t->where, Vec3(4, 5, 6));
    EXPECT_EQ(a->tag(), "Player");
    // B was loaded inactive, and the second argument lets find return it all the same.
    Object* b = engine.scene().find("B", true);
    EXPECT_EQ(t->other, engine.scene().find_path("B/C"));
    EXPECT_EQ(t->peer, b->get_component<Target>());
    ASSERT_EQ(t->many.size(), 2u);
    EXPECT_EQ(t->many[0], b);
    EXPECT_FALSE(b->active());
    EXPECT_FALSE(b->get_component<Target>()->enabled());
}

// A reference kept in scene data reads as unset once what it names is destroyed (at the end of the
// frame that asked for it): an object and the objects under it, or only a component of a live
// object.
TEST_F(SceneData, ReferencesToDestroyedObjectsAndComponentsReadAsUnset) {
    // "many" holds B, which is destroyed later, and D, which is not, so the last checks show that
    // only the dead entry reads as unset.
    ASSERT_EQ(load(R"({"objects": [
        {"name": "A", "components": [{"type": "Target", "other": "B/C", "peer": "B", "many": ["B", "D"]}]},
        {"name": "B", "components": [{"type": "Target"}], "children": [{"name": "C"}]},
        {"name": "D"}
    ]})"),
              "");
    // A is not destroyed in this test, so t stays valid while the things it refers to go away.
    auto* t = engine.scene().find("A")->get_component<Target>();
    Object* b = engine.scene().find("B");
    Object* d = engine.scene().find("D");
    ASSERT_NE(t->other.get(), nullptr);
    ASSERT_NE(t->peer.get(), nullptr);
    // Only the component goes. peer names that component while many[0] names the object that
    // carried it, so one reads as unset and the other doesn't.
    engine.destroy(b->get_component<Target>());
    engine.frame();
    EXPECT_EQ(t->peer.get(), nullptr) << "a destroyed component reads as unset";
    EXPECT_EQ(t->many[0].get(), b) << "its object lives on";
    // b points to a dead object after the next frame, so the checks below go through the handles
    // and don't touch b.
    engine.destroy(b);
    engine.frame();
    EXPECT_EQ(t->other.get(), nullptr) << "a child goes with its destroyed parent";
    EXPECT_EQ(t->many[0].get(), nullptr);
    EXPECT_EQ(t->many[1].get(), d);
    // Reading through the registry keeps the kind Component with a null pointer, so an unset
    // reference can still be told from another kind of value.
    const FieldInfo* peer = engine.registry().find("Target")->field("peer");
    EXPECT_EQ(peer->get(t).kind, Value::Kind::Component);
    EXPECT_EQ(peer->get(t).component, nullptr) << "the console sees it unset too";
}

struct BadScene {
    // Printed when a row fails, to tell which one it was.
    const char* what;
    const char* text;
    const char* message;  // part of the one error line
};

TEST_F(SceneData, BadDataFailsWithOneMessageNamingFileObjectAndField) {
    // A nested object is named by its path, as in 'A/K', not by its own name alone. Some rows give
    // only the part of the message that matters to them.
    const BadScene cases[] = {
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "S.json: object 'A': unknown component type 'Nope'"},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Target", "numbr": 1}]}]})",
         "S.json: object 'A': component 'Target': unknown field 'numbr'"},
        {"wrong value type",
         R"({"objects": [{"name": "A", "components": [{"type": "Target", "number": "7"}]}]})",
         "S.json: object 'A': component 'Target': field 'number': expected an int, got a string"},
        {"float into int",
         R"({"objects": [{"name": "A", "components": [{"type": "Target", "number": 1.5}]}]})",
         "field 'number': expected an int"},
        {"reference nowhere",
         R"({"objects": [{"name": "A", "children": [{"name": "K", "components": [{"type": "Target", "other": "Missing/Thing"}]}]}]})",
         "S.json: object 'A/K': component 'Target': field 'other': reference 'Missing/Thing' leads "
         "nowhere"},
        {"class-level field",
         R"({"objects": [{"name": "A", "components": [{"type": "Target", "shared_count": 3}]}]})",
         "field 'shared_count' is class-level"},
        {"unknown object key", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
         "S.json: object 'A': unknown key 'postion'"},
        {"unknown template", R"({"objects": [{"name": "A", "template": "NoSuchTemplate"}]})",
         "unknown template 'NoSuchTemplate'"},
        {"no object list", R"({"things": []})", "needs an \"objects\" list"},
    };
    // The rows share one engine, so each row after the first also shows that a failed load doesn't
    // stop the next from being tried.
    for (const auto& c : cases) {
        std::string err = load(c.text);
        // A load that wrongly succeeds returns an empty string, which contains none of the
        // fragments, so it fails here too.
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": got '" << err << "'";
        EXPECT_TRUE(engine.log().contains(err)) << c.what;
        EXPECT_TRUE(engine.scene().roots().empty()) << c.what << ": nothing half-built is left";
    }
}

TEST_F(SceneData, TemplatesInstantiateWithReferencesRelativeToTheirRoot) {
    // The paths leave out the template's own name: "Body/Wheel" starts below the root, and "." is
    // the root itself, so peer becomes the Target on the same object.
    engine.templates().add("Truck", nlohmann::json::parse(R"(
        {"name": "Kamaz", "tag": "Player", "components": [{"type": "Target", "other": "Body/Wheel", "peer": "."}],
         "children": [{"name": "Body", "children": [{"name": "Wheel"}]}]})"));
    ASSERT_EQ(
        load(
            R"({"objects": [{"name": "Level"}, {"name": "Kamaz2", "template": "Truck", "position": [0, 1, 0]}]})"),
        "");
    // The scene entry's name wins over the template's "Kamaz", while the tag, which the entry
    // doesn't give, comes from the template.
    Object* placed = engine.scene().find("Kamaz2");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->tag(), "Player");
    EXPECT_EQ(placed->get_component<Target>()->other, placed->find_descendant("Wheel"));
    EXPECT_EQ(placed->get_component<Target>()->peer, placed->get_component<Target>());

    Object* parent = engine.scene().find("Level");
    // The instance is there on return, with no frame in between. It hangs under Level, so
    // "Body/Wheel" would lead nowhere from the scene's root; its reference must be resolved from
    // the instance. With no name given it keeps "Kamaz".
    Object* made = engine.templates().instantiate("Truck", parent, Vec3(5, 0, 0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), parent);
    EXPECT_EQ(made->name(), "Kamaz");
    EXPECT_EQ(made->get_component<Target>()->other, made->find_descendant("Wheel"));
    EXPECT_EQ(engine.templates().instantiate("Nothing"), nullptr);
}

TEST_F(SceneData, OperationBindingsCallByName) {
    ASSERT_EQ(load(R"({"objects": [{"name": "A", "components": [{"type": "Target"}]}]})"), "");
    Object* a = engine.scene().find("A");
    // A binding holds the object, the component's registered name and the operation's name. It is
    // looked up by those names, so it can be built without knowing the C++ type.
    OpBinding poke{a, "Target", "Poke"};
    EXPECT_EQ(poke.validate(engine.registry()), "");
    EXPECT_TRUE(poke.invoke());
    EXPECT_EQ(a->get_component<Target>()->calls, 1);
    // The fourth value is the argument handed to Set.
    OpBinding set{a, "Target", "Set", 4};
    EXPECT_TRUE(set.invoke());
    EXPECT_EQ(a->get_component<Target>()->last_int, 4);
    OpBinding wrong{a, "Target", "Missing"};
    EXPECT_EQ(wrong.validate(engine.registry()), "unknown operation 'Target.Missing'");
    // A binding that can't be resolved calls nothing and says so by returning false.
    EXPECT_FALSE(wrong.invoke());
}

TEST_F(SceneData, AwakeSeesTheWholeInstance) {
    // A component that looks up a sibling object in awake must find it even if that object comes
    // later in the file.
    struct Looker : Component {
        // Written once in awake, so it keeps what could be seen at that moment even though the
        // test reads it later.
        bool found = false;
        void awake() override { found = engine().scene().find("Later") != nullptr; }
    };
    engine.registry().add<Looker>("Looker");
    ASSERT_EQ(
        load(
            R"({"objects": [{"name": "First", "components": [{"type": "Looker"}]}, {"name": "Later"}]})"),
        "");
    // First's awake has already run in the frame inside load, when Later had to exist.
    EXPECT_TRUE(engine.scene().find("First")->get_component<Looker>()->found);
}

}  // namespace
}  // namespace zv
