#pragma once

// Turns a level description into a scene: the ground, the roads and bridges, water, the level's
// controllers and lights, the start, the load, the finish, the route, the sensors' zones and the
// props. Everything random comes from the description's seed.

#include <string>
#include <vector>

#include "common.h"
#include "level_spec.h"
#include "polyline.h"
#include "road.h"
#include "shaping.h"
#include "terrain.h"
#include "truck.h"

namespace zvl {

struct PlacedHouse {
    V2 c;
    double yaw = 0.0;
    std::string templ;
    V2 half;  // footprint half extents (x across the front, y front to back)
};

class LevelBuilder {
public:
    LevelBuilder(const LevelSpec& spec, const TruckFit& truck);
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
    void piece_row(Json& group, const std::string& templ, const std::vector<V2>& points, double spacing, bool along,
                   int line, const std::string& what, double y_offset = 0.0);
    void add_bay_sign();
    void check_parking_layout() const;
    double deck_height_at(const V2& p) const;

    // --- water, bridges and zones (level_zones.cpp) ---
    void add_bridges();
    void add_water();
    void add_die_zones();
    void add_mud_and_fords();
    Json die_zone(const std::string& name, const V3& centre, const V3& size, double yaw, double pitch = 0.0) const;
    bool zone_covers_road(const V3& centre, const V3& size, double yaw) const;

    // --- props (level_props.cpp) ---
    void add_houses();
    void add_depot_clutter();
    void add_scatter();
    void add_along_features();
    void add_auto_signs();
    void add_fields();
    void add_grass();
    bool free_spot(const V2& p, double road_clearance, double spacing) const;
    void occupy(const V2& p, double radius);
    void place(Json& group, const std::string& templ, const V2& p, double yaw, double scale, double sink = 0.15);
    void fence_run(Json& group, const std::vector<V3>& points, const std::string& templ);
    std::string tree_kind(const std::string& variant, Rng& rng) const;
    double road_distance(const V2& p, const Road** nearest = nullptr, double* s = nullptr) const;

    const LevelSpec spec_;  // with its hazards placed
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
    std::vector<std::pair<V2, double>> props_;       // centre, radius
    std::vector<Json> objects_;
    int counter_ = 0;  // numbers the props' names
    std::vector<Obstacle> obstacles_;  // parking levels: what stands around the bay
};

}  // namespace zvl
