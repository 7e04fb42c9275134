#pragma once

// Names of the scene objects that the game's components find by name in a level scene. Scene
// data (the generated levels, the templates) and players' saved layouts rely on these exact
// spellings, so each is written once, here, as the store keys are in state/key_catalogue.h.
// The vehicle package under platform/ keeps its own copies: it sees no game code.

namespace zv::object_name {

// The player's truck, made by the level set-up or placed by the parking scene.
inline constexpr const char* Kamaz = "Kamaz";
// The level camera that follows the truck; the level set-up gives the camera it makes this name.
inline constexpr const char* MainCameraGame = "MainCameraGame";
// The camera of the cab's mirror view, shown only in the cab.
inline constexpr const char* Camera_zerkalo = "Camera_zerkalo";
// The small box on the truck's load bed whose distance to the finish point ends a delivery.
inline constexpr const char* Finishbox = "Finishbox";
// The level's ambient sound, removed when the sound is off and turned down in the cab.
inline constexpr const char* Sounds_level = "Sounds_level";
// The delivery level's route: its children are the way points, in driving order.
inline constexpr const char* Route = "Route";

}  // namespace zv::object_name
