// Every type, field and operation the game registers, against the list kept beside this test.
// Scenes, templates, buttons and the console reach components only by these names, so a binding
// that goes missing (a class whose bind is no longer called, a field dropped while moving code)
// breaks saved scene data without a compile error. The list is the registry as it should be; when
// a type, field or operation is added on purpose, refresh it with
//     ZORVANT_UPDATE_REGISTERED_TYPES=1 build/tests/app/app_tests --gtest_filter='GameTypes.*'
// and read the difference in review.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/app_setup.h"
#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {
namespace {

const char* arg_name(OpInfo::Arg arg) {
    switch (arg) {
        case OpInfo::Arg::None:
            return "()";
        case OpInfo::Arg::Int:
            return "(int)";
        case OpInfo::Arg::Float:
            return "(float)";
    }
    return "(?)";
}

// One line per type, field and operation, in registration order.
std::vector<std::string> registry_lines(const TypeRegistry& registry) {
    std::vector<std::string> lines;
    for (const TypeInfo* type : registry.all()) {
        lines.push_back(type->name + (type->create ? "" : " (not creatable)"));
        for (const FieldInfo& f : type->fields)
            lines.push_back("  " + std::string(f.is_static ? "static " : "") + "field " + f.name +
                            ": " + f.kind);
        for (const OpInfo& op : type->ops) lines.push_back("  op " + op.name + arg_name(op.arg));
    }
    return lines;
}

std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The lines of `a` that `b` lacks, each with the type it belongs to.
std::string lines_missing(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::multiset<std::string> in_b;
    std::string type;
    for (auto& line : b) {
        if (line[0] != ' ') type = line;
        in_b.insert(type + " |" + line);
    }
    std::ostringstream out;
    for (auto& line : a) {
        if (line[0] != ' ') type = line;
        auto it = in_b.find(type + " |" + line);
        if (it == in_b.end())
            out << "    " << (line[0] == ' ' ? type + line : line) << "\n";
        else
            in_b.erase(it);
    }
    return out.str();
}

TEST(GameTypes, RegistryHoldsExactlyTheListedTypesFieldsAndOperations) {
    AppOptions options;
    options.headless = true;
    options.asset_dir = ZORVANT_ASSET_DIR;
    auto engine = make_engine(options);
    const auto actual = registry_lines(engine->registry());

    const std::string path = ZORVANT_REGISTERED_TYPES;
    if (std::getenv("ZORVANT_UPDATE_REGISTERED_TYPES")) {
        std::ofstream out(path);
        for (auto& line : actual) out << line << "\n";
        ASSERT_TRUE(out.good()) << "cannot write " << path;
        GTEST_SKIP() << "wrote " << path;
    }

    const auto expected = read_lines(path);
    ASSERT_FALSE(expected.empty()) << "no list at " << path;
    const std::string lost = lines_missing(expected, actual);
    const std::string unlisted = lines_missing(actual, expected);
    EXPECT_EQ(lost, "")
        << "listed but no longer registered: a class's bind not called, or a field dropped";
    EXPECT_EQ(unlisted, "")
        << "registered but not listed: if on purpose, refresh the list (see the top of " << __FILE__
        << ")";
    // With the same entries on both sides, only their order can differ.
    if (lost.empty() && unlisted.empty()) {
        EXPECT_TRUE(actual == expected) << "registered in another order than listed";
    }
}

}  // namespace
}  // namespace zv
