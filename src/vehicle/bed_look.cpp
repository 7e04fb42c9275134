/*
 * When its scene starts, asks the truck's LoadBed for the look named in `bed` and logs a warning
 * if the bed refuses.
 */
#include "vehicle/bed_look.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/reflection.h"
#include "engine/scene.h"
#include "state/scene_object_names.h"
#include "vehicle/load_bed.h"

namespace zv {

namespace {}  // namespace

void BedLook::start() {
    Object* truck = engine().scene().find(object_name::Kamaz);
    // No truck, or an empty `bed`, means nothing to ask for, so it ends without a log line.
    if (!truck || bed.empty()) return;
    auto* load_bed = truck->get_component_in_children<LoadBed>();
    if (load_bed && !load_bed->show_look(bed))
        engine().log().write("BedLook on '" + object().name() + "': the truck's bed has no look '" +
                             bed + "'; it keeps the one it has");
}

void BedLook::bind(TypeRegistry& registry) {
    registry.add<BedLook>("BedLook").field("bed", &BedLook::bed);
}

}  // namespace zv
