/*
 * Connects the platform services to a new engine: it registers their types, hands the ad network
 * its build-time key and adds two writable console values. Those values find their target at each
 * read, and their writers parse and check the text before changing anything.
 */
#include "app/platform_wiring.h"

#include <array>
#include <cstddef>
#include <string>

#include "app/object_properties.h"
#include "engine/engine.h"
#include "platform/ad_network.h"
#include "platform/platform_types.h"
#include "platform/sky.h"
#include "platform/vehicle_package.h"

// The build setting ZORVANT_AD_APP_KEY (CMake); a build without it runs without adverts.
#ifndef ZORVANT_AD_APP_KEY
#define ZORVANT_AD_APP_KEY ""
#endif

namespace zv {

namespace {

// The key is kept scrambled in the executable, so it does not sit there in the clear for anyone
// running `strings` on it; it is unscrambled only when the network is installed.
template <std::size_t N>
struct ScrambledText {
    std::array<char, N> bytes{};

    // The mask depends only on the position, and the cast keeps its low byte. XOR with the same
    // mask twice gives the character back, so the constructor and reveal() must share this
    // function.
    static constexpr char mask(std::size_t i) { return static_cast<char>(0x5A ^ (i * 37 + 11)); }
    // consteval makes the compiler do this step, so the plain literal is only an input to
    // compilation. N counts the terminating zero, which is masked as well.
    consteval explicit ScrambledText(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<char>(text[i] ^ mask(i));
    }
    std::string reveal() const {
        // The string manages its own terminator, so only N - 1 characters are restored; a
        // three-letter text has N = 4.
        std::string out(N - 1, '\0');
        for (std::size_t i = 0; i + 1 < N; ++i) out[i] = static_cast<char>(bytes[i] ^ mask(i));
        return out;
    }
};

constexpr ScrambledText kAppKey(ZORVANT_AD_APP_KEY);

// Returns the first Sky whose object is not destroyed, in scene order, or null when there is none.
Sky* scene_sky(Engine& engine) {
    for (auto& o : engine.scene().objects())
        if (auto* sky = o->get_component<Sky>(); sky && !o->destroyed()) return sky;
    return nullptr;
}

void add_console_values() {
    ObjectProperties::add_engine_value("engine.sky_hour", [](Engine& e) -> Place {
        Sky* sky = scene_sky(e);
        // The name stays known in a scene without a Sky: reading gives null, and writing returns a
        // fault.
        if (!sky)
            return Place{Value{},
                         [](std::string_view) { return std::string("no Sky in this scene"); }};
        // Holds the Sky found by this read, so write through the Place before the scene changes.
        // set_hour runs only if the text parsed as a float.
        return Place{Value::of(sky->hour), [sky](std::string_view text) {
                         float hour = 0.0f;
                         std::string err =
                             FieldCodec<float>::from_text(text, hour, sky->object().scene());
                         if (err.empty()) sky->set_hour(hour);
                         return err;
                     }};
    });
    ObjectProperties::add_engine_value("engine.control_scheme", [](Engine& e) -> Place {
        VehiclePackage& package = e.system<VehiclePackage>();
        return Place{
            Value::of(package.mobile_scheme()), [&package, &e](std::string_view text) {
                int scheme = 0;
                std::string err = FieldCodec<int>::from_text(text, scheme, e.scene());
                if (!err.empty()) return err;
                // Out-of-range numbers are refused before the package sees them. The message
                // spells the limits out, so change it together with the constants.
                if (scheme < VehiclePackage::kTouchButtons || scheme > VehiclePackage::kJoystick)
                    return std::string("control scheme is 0 to 3");
                package.set_mobile_scheme(scheme);
                return std::string();
            }};
    });
}

}  // namespace

void wire_platform(Engine& engine) {
    register_platform_types(engine);
    // The key is restored into a temporary string just for this call.
    engine.system<AdNetwork>().set_build_app_key(kAppKey.reveal());
    add_console_values();
}

}  // namespace zv
