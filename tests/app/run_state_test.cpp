#include "app/run_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_setup.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene.h"

namespace zv {
namespace {

struct ClassField {
    std::string name;  // "Type.field"
    const FieldInfo* info;
};

// Every class-level field the game registers for scene data and the console, which is every
// value of the game that outlives a scene. The list comes from the registrations, not from the
// flags' own headers, so a value kept outside them is caught too.
std::vector<ClassField> class_fields(Engine& engine) {
    std::vector<ClassField> out;
    for (const TypeInfo* type : engine.registry().all())
        for (const FieldInfo& field : type->fields)
            if (field.is_static) out.push_back({type->name + "." + field.name, &field});
    return out;
}

// A value that no class-level field holds at the start of a run, by the field's kind.
std::string other_value(const std::string& kind) {
    if (kind == "int") return "7";
    if (kind == "float") return "2.5";
    if (kind == "bool") return "true";
    if (kind == "string") return "Level_s3";
    if (kind == "object") return "Radio";
    return "";
}

// A run starts with every class-level field at 0, false or empty, except the menu's MENU_SCREEN.
bool at_start_of_run(const std::string& name, const Value& v) {
    switch (v.kind) {
        case Value::Kind::Bool:
            return !v.b;
        case Value::Kind::Int:
            return v.i == (name == "Menu_zv.MENU_SCREEN" ? 1 : 0);
        case Value::Kind::Float:
            return v.f == 0.0f;
        case Value::Kind::String:
            return v.s.empty();
        case Value::Kind::Object:
            return v.object == nullptr;
        default:
            return false;
    }
}

class RunStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_run_state();
        AppOptions options;
        options.headless = true;
        options.asset_dir = ZORVANT_ASSET_DIR;
        engine = make_engine(options);
        engine->scene().create_object("Radio");
    }
    void TearDown() override { reset_run_state(); }

    std::unique_ptr<Engine> engine;
};

// A value changed in one run and left there would carry one test's (or one run's) state into
// the next: whatever a run wrote into any registered class-level field, the reset puts back.
TEST_F(RunStateTest, ResetPutsBackEveryRegisteredClassLevelField) {
    const std::vector<ClassField> fields = class_fields(*engine);
    ASSERT_GT(fields.size(), 100u) << "the game's flags are registered";
    for (const ClassField& f : fields) {
        const std::string text = other_value(f.info->kind);
        ASSERT_FALSE(text.empty())
            << f.name << " is of a kind this test cannot set: " << f.info->kind;
        EXPECT_TRUE(at_start_of_run(f.name, f.info->get(nullptr))) << f.name;
        EXPECT_EQ(f.info->set_text(nullptr, text, engine->scene()), "") << f.name;
        EXPECT_FALSE(at_start_of_run(f.name, f.info->get(nullptr))) << f.name << " was not set";
    }

    reset_run_state();

    for (const ClassField& f : fields)
        EXPECT_TRUE(at_start_of_run(f.name, f.info->get(nullptr))) << f.name << " kept its value";
}

}  // namespace
}  // namespace zv
