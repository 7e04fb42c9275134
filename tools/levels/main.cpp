// zv_levelgen: builds level scenes from their descriptions (see README.md).
//
//   zv_levelgen [--assets DIR] DESCRIPTION.lvl SCENE.json
//       one level, the scene named after the description; the truck and load templates are read
//       from DIR/templates (DIR: by default the folder above the description's folder)
//   zv_levelgen --props DIR
//       the prop templates the scenes refer to, into DIR
//   zv_levelgen --preview [--assets DIR] DESCRIPTION.lvl SCENE.json
//       the level with its camera up in the air (ZVL_PREVIEW="x y z pitch yaw"), to look at it
//   zv_levelgen --parking-list LIST.json DESCRIPTION.lvl ...
//       the list of the parking levels among the descriptions, for the menu's level buttons
//
// A fault in a description stops with one line naming the file and the line, and exit code 1;
// no scene is written then.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "description.h"
#include "level_builder.h"
#include "level_description.h"
#include "parking_list.h"
#include "prop_templates.h"
#include "truck.h"

namespace {

namespace fs = std::filesystem;

void write_atomically(const std::string& path, const std::string& text) {
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + temp);
    }
    fs::rename(temp, target);
}

// The game camera up in the air looking down at the level, for screenshots of it.
void aim_preview_camera(zvl::Json& scene, const zvl::LevelDescription& spec) {
    double x = 0, y = 90, z = -0.5 * spec.size_z, pitch = 22, yaw = 0;
    if (const char* at = std::getenv("ZVL_PREVIEW"))
        std::sscanf(at, "%lf %lf %lf %lf %lf", &x, &y, &z, &pitch, &yaw);
    for (zvl::Json& o : scene["objects"])
        if (o["name"] == "LEVEL_MANAGER_ZMK1") {
            o["position"] = zvl::vec(x, y, z);
            o["rotation"] = zvl::vec(pitch, yaw, 0);
        }
}

int generate(const std::string& input, const std::string& output, std::string assets,
             bool preview) {
    std::string name = fs::path(input).stem().string();
    zvl::LevelDescription spec = zvl::read_level(zvl::read_description(input), input, name);
    if (assets.empty()) assets = fs::absolute(input).parent_path().parent_path().string();
    zvl::TruckFit fit = zvl::read_truck_fit(assets + "/templates");
    zvl::LevelBuilder builder(spec, fit);
    zvl::Json scene = builder.build();
    if (preview) aim_preview_camera(scene, spec);
    std::string text = scene.dump();
    write_atomically(output, text + "\n");
    if (spec.kind == zvl::Kind::Parking) {
        std::printf("%s: parking level %d, a %.1f x %.1f m bay, %.1f MB\n", name.c_str(),
                    spec.parking.number, spec.parking.bay.width, spec.parking.bay.length,
                    static_cast<double>(text.size()) / 1e6);
        return 0;
    }
    std::printf("%s: %.0f m to drive, %.0f m of climb, steepest %.1f %%, %.1f MB\n", name.c_str(),
                builder.main_road_length(), builder.climb(), builder.max_grade() * 100.0,
                static_cast<double>(text.size()) / 1e6);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "--props") {
            zvl::write_prop_templates(args[1]);
            return 0;
        }
        if (args.size() >= 2 && args[0] == "--parking-list") {
            write_atomically(
                args[1], zvl::parking_list(std::vector<std::string>(args.begin() + 2, args.end())));
            return 0;
        }
        bool preview = !args.empty() && args[0] == "--preview";
        if (preview) args.erase(args.begin());
        std::string assets;
        if (args.size() >= 2 && args[0] == "--assets") {
            assets = args[1];
            args.erase(args.begin(), args.begin() + 2);
        }
        if (args.size() == 2) return generate(args[0], args[1], assets, preview);
        std::cerr << "usage: zv_levelgen [--preview] [--assets DIR] DESCRIPTION.lvl SCENE.json | "
                     "zv_levelgen --props DIR"
                     " | zv_levelgen --parking-list LIST.json DESCRIPTION.lvl ...\n";
        return 2;
    } catch (const zvl::DescError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "zv_levelgen: " << e.what() << "\n";
        return 1;
    }
}
