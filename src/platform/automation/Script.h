// The test-automation script: one command per line, '#' starts a comment.
//
//   frames N                 run N frames
//   seconds S                run frames until S seconds of game time have passed
//                            (unscaled: a paused game still advances)
//   touch X Y                finger down at X Y (reference coordinates: 1280×720
//                            over the window, origin top left)
//   drag X Y                 the finger moves to X Y
//   release                  the finger comes up
//   click PATH               press a widget's centre for one frame, then release
//                            (two frames pass). PATH is a path from a root, a name
//                            no other object has, or a short path from a screen or
//                            a dialog: "settings/btnOnBgMusic", "dialogue_ok/btnOK"
//                            (ObjectLookup.h); expect takes the same paths
//   key NAME down|up|tap     a key (tap: down for one frame, then up; two frames)
//   pad BUTTON down|up|tap   a gamepad button (a, b, x, y, back, start, ...; tap as for key)
//   stick X Y                the gamepad's left stick, each -1..1
//   screenshot FILE          draw the current state and write it as PNG
//   dump FILE                write the scene tree as JSON
//   expect PATH PROPERTY VALUE   PROPERTY is text, visible, interactable or fill
//   back                     the back action: Escape pressed for one frame (two frames)
//   expect-screen NAME       the current screen (compared trimmed, case-insensitively)
//   expect-dialog NAME|none  the top open dialog, or none open
//   set TARGET PROPERTY N    set a property the game offers (ScriptSetters.h) to the
//                            number N, e.g. `set enemy hitpoint 10`
//   clock set TEXT           set the game's local clock to "YYYY-MM-DD HH:MM:SS" (quotes
//                            optional); it runs on from there
//   clock advance SECONDS    move the local clock on (back when negative)
//   quit                     stop the game
//
// Arguments may be written in double quotes (names with spaces, an empty text).
// touch, drag, release, key down/up and stick take effect with the next frame run;
// a release (or key up) given with its press, no frame between, comes a frame later,
// so that the press counts for one frame.
// Numbers are decimal ("12", "-0.5", "1e-3"); each has its range, and a number out
// of it is an error naming the line: frames 0..kMaxScriptFrames, seconds
// 0..kMaxScriptSeconds, touch and drag within ±kMaxScriptCoordinate, stick -1..1,
// fill 0..1. A script file is a regular file of at most kMaxScriptBytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"
#include "platform/math/Math.h"

namespace tempest {

inline constexpr std::int64_t kMaxScriptFrames = 1'000'000'000;
inline constexpr double kMaxScriptSeconds = 1e7;
inline constexpr double kMaxScriptCoordinate = 1e5;
inline constexpr std::size_t kMaxScriptBytes = 16u << 20;
inline constexpr double kMaxScriptClockSeconds = 1e10;  // clock advance: about 300 years either way

struct ScriptCommand {
  enum class Kind {
    frames, seconds, touch, drag, release, click, key, stick, screenshot, dump, expect, expectProbe, set, quit,
    clockSet, clockAdvance, pad
  };
  enum class KeyAction { down, up, tap };

  Kind kind = Kind::frames;
  int line = 0;
  std::int64_t frames = 0;
  double seconds = 0;
  Vec2 point{0, 0};       // touch, drag (reference units); stick
  std::string target;     // click and expect: the widget; screenshot and dump: the file; set: what is set
  Key key = Key::unknown;
  GamepadButton button = GamepadButton::a;  // pad
  KeyAction keyAction = KeyAction::tap;
  std::string property;   // expect, set; expectProbe: the probe ("screen", "dialog")
  double value = 0;       // set
  std::string expected;   // expect
  double fill = 0;        // expect fill: the expected amount
  std::uint64_t ticks = 0;  // clock set: the moment (platform/os/Clock.h)
};

struct Script {
  std::string name;  // shown in messages ("smoke.txt")
  std::vector<ScriptCommand> commands;
  std::string error;  // "name:line: message" when the text could not be read
  bool ok() const { return error.empty(); }
};

Script parseScript(std::string_view text, std::string name);
Script loadScript(const std::string& path);

}  // namespace tempest
