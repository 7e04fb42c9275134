#pragma once

namespace zv {

// Puts every class-level value of the game back to its start-of-run value, as if the app had
// just started: the cross-scene flags and the class-level fields of the platform's components.
// Tests call it so that each case is a fresh run.
void reset_run_state();

}  // namespace zv
