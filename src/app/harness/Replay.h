// Recording and playing back a fight of the `fight` command.
//
//   tempest fight ... --record FILE      writes FILE when the fight ends (or the game quits)
//   tempest replay FILE [--headless]     plays it back and checks the ending
//
// A fight depends only on its seed, the choices and the player's control
// operations: the frame time is fixed, every random draw comes from the engine's
// seeded source and nothing in a fight reads the wall clock. The recording keeps
// those three. When the fight scene has spawned both fighters (the anchor frame)
// the engine's random source is reseeded with the recorded seed, so draws made
// before (a random enemy, the survival order) do not shift the fight's; frames are
// counted from the anchor.
//
// Format (JSON, one object; version 2):
//   {
//     "format": "tempest-replay", "version": 2,
//     "seed": 24301,                       engine seed, reseeded at the anchor
//     "frameTime": 0.016666666666666666,   seconds per frame
//     "choices": { "player": "tarvo", "enemy": "pemdo", "mode": "versus",
//                  "difficulty": "hard", "boosters": ["dame"],
//                  "survivalOrder": ["pemdo", ...],     survival only, else []
//                  "autopilot": null },
//     "ops": [ { "f": 20, "at": "update", "op": "charge", "on": true },
//              { "f": 230, "at": "fixed", "step": 1, "op": "flying", "h": 1, "v": -1 },
//              { "f": 400, "at": "begin", "op": "push" },
//              { "f": 512, "at": "update", "op": "timeScale", "value": 0 },
//              { "f": 900, "at": "update", "op": "end", "winner": "player" } ],
//     "end": { "ended": true, "frames": 3605, "winner": "player",
//              "hitpointPlayer": 120, "hitpointEnemy": -10, "kiPlayer": 40,
//              "kiEnemy": 150, "stateHash": "9f0c..." }
//   }
// "end" is the state when the fight was decided ("ended" true) or, when the game
// stopped before, at the stop ("ended" false, "winner" "none"); null if the
// recording stopped before the fight scene.
// "f" is the frame after the anchor; "at" the moment inside the frame at which the
// operation was made: "begin" (touch delivery, before the physics steps), "fixed"
// (in physics step "step" of that frame, 1 = the first), "update" (the components'
// update) or "late" (after the frame's routines).
// "op" is attack, block, charge, ki or flashCombo (with "on"), flying (with "h",
// "v" in -1..1), push (a beam-clash press), timeScale (with "value": the pause) or
// end (the W / L shortcut, with "winner" "player" or "enemy").
// Every operation of the player from the anchor on is kept, before the go too: a
// charge pressed during the ready sequence changes the fight (it adds to or cuts
// short the opening charge). Charges are played back through the HUD's charge
// control, as they were made, since its camera shake draws from the engine's
// random source. A time scale change is kept at the moment it was made ("begin"
// for the pause button, "update" for its key), because the physics steps of the
// rest of the frame run only while the scale is above 0.
// Operations made by the fighter's own behaviours (the opening charge, animation
// states) are not the player's and are not recorded; nor are the autopilot's:
// "autopilot" in the choices names its difficulty ("none": the fight's) when it
// played, null otherwise, and the replay runs it again (its draws are seeded, so it
// plays the same).
// Version 1 is version 2 without the end operation, and its pauses were kept at
// "late"; version 1 files are read and played as they are. Readers refuse other
// formats and newer versions, and any malformed entry, with a message naming it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/FightCommand.h"

namespace tempest {

class Engine;

struct ReplayOp {
  enum class At : std::int32_t { begin, fixed, update, late };
  enum class Kind : std::int32_t { attack, block, charge, ki, flashCombo, flying, push, timeScale, end };
  std::int64_t frame = 0;
  At at = At::update;
  int step = 0;  // physics step of the frame (fixed only), from 1
  Kind kind = Kind::attack;
  bool on = false;  // pressed; for end: the player wins
  float h = 0, v = 0;
  double value = 0;  // timeScale
  friend bool operator==(const ReplayOp&, const ReplayOp&) = default;
};

struct ReplayEnd {
  bool ended = false;  // the fight was decided (else the game stopped first)
  std::int64_t frames = 0;
  std::string winner;  // "player", "enemy" or "none"
  float hitpointPlayer = 0, hitpointEnemy = 0;
  std::int32_t kiPlayer = 0, kiEnemy = 0;
  std::uint64_t stateHash = 0;
  friend bool operator==(const ReplayEnd&, const ReplayEnd&) = default;
};

struct Replay {
  static constexpr int kVersion = 2;
  std::uint64_t seed = 0;
  double frameTime = 1.0 / 60.0;
  FightOptions choices;  // enemy resolved (never randomchar)
  std::vector<std::string> survivalOrder;
  std::optional<Difficulty> autopilot;  // the autopilot played, at this difficulty
  std::vector<ReplayOp> ops;
  std::optional<ReplayEnd> end;
};

std::string ReplayToJson(const Replay& replay);
// The replay in `text`, or nullopt with `error` naming what is wrong.
std::optional<Replay> ReplayFromJson(const std::string& text, std::string& error);
// Writes through a temporary file and a rename, so a failed write never leaves a
// half file; false with `error` when the file could not be written.
bool SaveReplay(const Replay& replay, const std::string& path, std::string& error);
std::optional<Replay> LoadReplay(const std::string& path, std::string& error);

// Whether a replay can be written to `path` (checked before a fight is played, so a
// recording is not lost at its end); false with `error` naming the problem.
bool CanWriteReplay(const std::string& path, std::string& error);

// Adds the recorder for a fight of `options` to `engine`; call before
// InstallFightCommand. The file is written when the fight ends, and at quit when
// it has not ended; a failed write is an error line on `err` and sets the returned
// flag, which stays readable until the engine is destroyed.
const bool& InstallReplayRecording(Engine& engine, const FightOptions& options, std::optional<Difficulty> autopilot,
                                   const std::string& path, std::ostream& err);

// Adds the player of `replay` to `engine` (whose seed and frame time are the
// replay's); call before InstallFightCommand with the replay's choices. When the
// fight ends (or the game stops) it compares the state with the recorded end and
// says so on `out`. The verdict stays readable after the engine's shutdown, until
// the engine is destroyed. While the replay plays, the HUD's player controls are
// off (GamePlay::SetPlayerControls): the viewer's keys, touches and gamepad do not
// reach the fight.
struct ReplayVerdict {
  bool ended = false;
  bool matches = false;
  std::optional<ReplayEnd> end;  // the state compared with the recorded end
};
const ReplayVerdict& InstallReplayPlayback(Engine& engine, const Replay& replay, std::ostream& out);

// Adds the autopilot playing the player's fighter (kept across the fight scene),
// at `difficulty` (none: the fight's difficulty).
void InstallAutopilot(Engine& engine, Difficulty difficulty);

// Splits the autopilot and recording options off the fight command's arguments:
// --autopilot, --autopilot-difficulty D, --record FILE. The rest is left for
// ParseFightCommand; `error` is set for a bad value.
struct FightExtras {
  bool autopilot = false;
  Difficulty autopilotDifficulty = Difficulty::none;
  std::optional<std::string> record;
  std::string error;
};
FightExtras TakeFightExtras(std::vector<std::string>& arguments);

extern const char* const kReplayUsage;

}  // namespace tempest
