#pragma once

// Turns a level description into a scene: the ground, the roads and bridges, water, the level's
// controllers and lights, the start, the load, the finish, the route, the sensors' zones and the
// props. Everything random comes from the description's seed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common.h"
#include "level_description.h"
#include "outline.h"
#include "polyline.h"
#include "road.h"
#include "shaping.h"
#include "terrain.h"
#include "truck.h"

namespace zvl {

// What a tyre grips with on a road's surface, dry asphalt being 1.
double friction_of_surface(const std::string& surface);

// m between neighbouring pieces of a breakable fence or railing (templates are 3 m long).
constexpr double kFenceGap = 0.12;

struct PlacedHouse {
    V2 c;
    double yaw = 0.0;
    std::string templ;
    V2 half;  // footprint half extents (x across the front, y front to back)
};

// A zone that senses the wheels (a water or a mud zone) with the outline of what it senses, kept
// for the check that it lies inside that outline.
struct SensedZone {
    std::string path;
    V3 centre;  // of its box
    V3 size;
    double yaw = 0.0, pitch = 0.0;
    bool water = true;     // else mud
    double surface = 0.0;  // water: the height of the zone's origin, on the water
    const Outline* outline = nullptr;
};

// Where a ford's water stands: the stretch of road under it, where its edges meet the road, and
// the heights of its surface and its bottom.
struct FordWater {
    const Road* road = nullptr;
    double s0 = 0.0, s1 = 0.0;   // the ford as described
    double in = 0.0, out = 0.0;  // where the water meets the road
    double surface = 0.0, bottom = 0.0;
};

class LevelBuilder {
  public:
    LevelBuilder(const LevelDescription& spec, const TruckFit& truck);
    // The scene, {"objects": [...]}.
    Json build();

    // Figures for the generator's report.
    double main_road_length() const { return roads_.empty() ? 0.0 : finish_s_ - start_s_; }
    double max_grade() const;
    double climb() const;

  private:
    // --- planning (level_builder.cpp) ---
    void lay_out_roads();  // the roads' centre lines, before anything else is placed
    void index_roads();
    void plan_roads();
    void plan_houses();  // level_props.cpp
    void make_ground();
    double along(const AlongSpec& a, const Road& road, bool end) const;
    const Road& road_of(const AlongSpec& a) const;

    // --- objects (level_builder.cpp) ---
    void add_level_objects();
    void add_terrain();
    void add_roads();
    void add_start_and_load();
    void add_finish();
    void add_route();
    void add_world_edges();
    void add_lights_and_sounds(const V3& start);

    // --- parking levels (level_parking.cpp, parking_structures.cpp) ---
    struct Obstacle {  // something solid on the ground, for the layout's checks
        V2 c, half;
        double yaw = 0.0;
        int line = 0;
        std::string what;
    };
    Json build_parking();
    void plan_parking();
    double parking_height(const V2& p) const;
    void add_parking_record();
    void add_lots();
    void add_bay();
    void add_parking_plan();
    void add_barriers();
    void add_slaloms();
    void add_parked();
    void add_structures();
    void add_dock(Json& group, const StructureSpec& s);
    void add_garage(Json& group, const StructureSpec& s);
    void add_deck(Json& group, const StructureSpec& s);
    void piece_row(Json& group, const std::string& templ, const std::vector<V2>& points,
                   double spacing, bool along, int line, const std::string& what,
                   double y_offset = 0.0);
    void add_bay_sign();
    void check_parking_layout() const;
    double deck_height_at(const V2& p) const;

    // --- water, bridges and zones (level_zones.cpp) ---
    void add_bridges();
    void add_water();
    void add_die_zones();
    void add_mud_and_fords();
    void add_ford(Json& group, const AlongSpec& a, int index);
    void add_mud(Json& group, const AlongSpec& a, int index);
    void add_ice(Json& group, const AlongSpec& a, int index);
    // What the wheels grip with at p: the surface of a road there (mud or ice on it first), else
    // the ground's friction.
    double surface_friction(const V2& p) const;
    Json friction_map() const;
    FordWater ford_water(const AlongSpec& a) const;
    void raise_ford_banks();
    double ford_pond_reach(const Road& road) const;
    // Whether every point of a box's footprint on the ground passes `inside` (0.5 m apart).
    bool footprint_inside(const V3& centre, const V3& size, double yaw, double pitch,
                          const std::function<bool(const V2&)>& inside) const;
    void sense(SensedZone zone) { sensed_.push_back(std::move(zone)); }
    Outline& new_outline() { return *outlines_.emplace_back(std::make_unique<Outline>()); }
    // Covered by the water of `outline` over ground below it.
    std::function<bool(const V2&)> under_water(const Outline& outline) const;
    double highest_surface(const Outline& outline, const V3& centre, const V3& size,
                           double yaw) const;
    // Fails when a water or mud zone reaches past what it senses, or a ford's water hangs in the air.
    void check_zones() const;
    Json die_zone(const std::string& name, const V3& centre, const V3& size, double yaw,
                  double pitch = 0.0, bool water = false) const;
    bool zone_covers_road(const V3& centre, const V3& size, double yaw) const;

    // --- props (level_props.cpp) ---
    void add_houses();
    void add_depot_clutter();
    void add_scatter();
    void add_showcases();
    // The boards with words in both languages (level_boards.cpp): the words' paths, Russian and
    // English in turn, as the level's language switch takes them.
    std::vector<std::string> add_language_boards();
    void add_along_features();
    void add_auto_signs();
    void add_fields();
    void add_grass();
    bool free_spot(const V2& p, double road_clearance, double spacing) const;
    void occupy(const V2& p, double radius);
    void place(Json& group, const std::string& templ, const V2& p, double yaw, double scale,
               double sink = 0.15);
    void fence_run(Json& group, const std::vector<V3>& points, const std::string& templ);
    std::string tree_kind(const std::string& variant, Rng& rng) const;
    double road_distance(const V2& p, const Road** nearest = nullptr, double* s = nullptr) const;

    const LevelDescription spec_;  // with its hazards placed
    const TruckFit& truck_;
    NaturalGround ground_;
    HeightGrid grid_;
    Rng rng_;
    std::vector<Road> roads_;
    std::vector<RoadNeeds> needs_;
    std::vector<Pad> pads_;
    std::vector<PlacedHouse> houses_;
    double start_s_ = 0.0, finish_s_ = 0.0;
    SampleIndex road_index_{16.0};
    std::vector<std::pair<int, int>> road_samples_;  // (road, sample) per id
    SampleIndex prop_index_{8.0};
    std::vector<std::pair<V2, double>> props_;  // centre, radius
    std::vector<Json> objects_;
    std::vector<SensedZone> sensed_;
    std::vector<std::unique_ptr<Outline>> outlines_;
    int counter_ = 0;                  // numbers the props' names
    std::vector<Obstacle> obstacles_;  // parking levels: what stands around the bay
};

}  // namespace zvl
