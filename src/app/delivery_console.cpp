/*
 * Adds a console command that switches the autopilot and an engine value that reports its state.
 * The command changes the system, while the value has no write function, so switching goes through
 * the command. Both look the autopilot up when used, so they can be added before it exists.
 */
#include "app/delivery_console.h"

#include "app/console.h"
#include "app/object_properties.h"
#include "delivery/autopilot.h"
#include "engine/engine.h"
#include "engine/input_model.h"

namespace zv {

void add_delivery_console(Console& console) {
    console.add_command("autopilot", [](Console& c, const std::vector<std::string>& a) {
        // The vector holds just the arguments, without the command name, and the words are
        // case-sensitive.
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off"))
            throw ExprError("usage: autopilot on|off");
        auto* pilot = c.engine().find_system<Autopilot>();
        if (!pilot) throw ExprError("no autopilot in this run");
        bool on = a[0] == "on";
        pilot->set_enabled(on);
        // Switched off, the truck's controls are the player's again.
        if (!on) c.engine().system<InputModel>().scripted_drive.reset();
    });
}

void add_delivery_properties() {
    ObjectProperties::add_engine_value("engine.autopilot", [](Engine& e) {
        // Unlike the command, a run without an autopilot is no error here: it reads as false.
        auto* pilot = e.find_system<Autopilot>();
        return Place{Value::of(pilot && pilot->enabled()), nullptr};
    });
}

}  // namespace zv
