#include "platform/platform_types.h"

#include <memory>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "platform/ad_card.h"
#include "platform/cab_camera_point.h"
#include "platform/cab_view.h"
#include "platform/load_view_pivot.h"
#include "platform/local_ad_network.h"
#include "platform/post_effects.h"
#include "platform/sky.h"
#include "platform/truck_camera.h"
#include "platform/truck_camera_config.h"
#include "platform/vehicle_package.h"
#include "platform/wheel_camera_point.h"

namespace zv {

void register_platform_types(Engine& engine) {
    TypeRegistry& registry = engine.registry();
    // The truck camera and the points it looks from.
    TruckCamera::bind(registry);
    TruckCameraConfig::bind(registry);
    registry.add<CabCameraPoint>("CabCameraPoint");
    registry.add<WheelCameraPoint>("WheelCameraPoint");
    registry.add<LoadViewPivot>("LoadViewPivot");
    CabView::bind(registry);
    // The sky and the effects.
    Sky::bind(registry);
    PostEffects::bind(registry);
    AdCard::bind(registry);
    // Systems run their frame hooks in the order added (docs/ARCHITECTURE.md, "Engine systems").
    if (!engine.find_system<VehiclePackage>())
        engine.add_system(std::make_unique<VehiclePackage>());
    // Under the interface's type, which is how the game and the console look it up.
    if (!engine.find_system<AdNetwork>())
        engine.add_system<AdNetwork>(std::make_unique<LocalAdNetwork>(engine));
}

}  // namespace zv
