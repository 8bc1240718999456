// The scene tree as JSON, for scripts (`dump FILE`) and tests.
//
// At the top: frame, game time, unscaled time, time scale, the local clock ("clock"
// as "YYYY-MM-DD HH:MM:SS", "clockTicks" as decimal text), the screen size and the
// master volume (with an audio system). For every loaded scene (kept first): its
// objects as a tree. Each object has its name, path, active flags, world position,
// `visible` (shown, see ObjectLookup), `interactable` when it carries a button, bar
// or field, and its components, each with its type, enabled flag and whatever the
// component writes in describe() (an animator its state and parameters, a body its
// velocity and last impulse, an audio source its clip, playing, loop and volume).
#pragma once

#include <string>

namespace tempest {

class Engine;

// Pretty-printed JSON of the whole state.
std::string dumpState(Engine& engine);
// Writes dumpState to `path`; false (and `error`) when the file cannot be written.
bool writeStateDump(Engine& engine, const std::string& path, std::string* error = nullptr);

}  // namespace tempest
