#include "platform/cab_view.h"

#include "engine/reflection.h"

namespace zv {

void CabView::awake() {
    // The scene may have left the mirror cameras on; outside the cab they must not run.
    set_in_cab(in_cab_);
}

void CabView::set_in_cab(bool in_cab) {
    in_cab_ = in_cab;
    for (Object* part : exterior)
        if (part) part->set_active(!in_cab);
    for (Object* camera : mirror_cameras)
        if (camera) camera->set_active(in_cab);
}

CabView* CabView::of_truck(const Object* object) {
    const Object* root = object;
    while (root && root->parent()) root = root->parent();
    return root ? root->get_component<CabView>() : nullptr;
}

void CabView::bind(TypeRegistry& registry) {
    registry.add<CabView>("CabView")
        .field("exterior", &CabView::exterior)
        .field("mirror_cameras", &CabView::mirror_cameras);
}

}  // namespace zv
