// The replay file: a fight of the `fight` command, recorded to be played back.
//
//   tempest fight ... --record FILE      writes FILE when the fight ends (or the game quits)
//   tempest replay FILE [--headless]     plays it back and checks the ending
//
// (The recorder is in ReplayRecorder.h, the player in ReplayPlayer.h.)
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
//              "kiEnemy": 150, "stateHash": "9f0c...", "stop": "decided" }
//   }
// "end" is the state when the fight was decided ("ended" true) or, when the run
// stopped before, at the stop ("ended" false, "winner" "none"); null if the
// recording stopped before the fight scene. "stop" says how the run ended:
// "decided" (the fight was), "quit" (the game was asked to quit: a closed window,
// a script's quit, a signal, the headless time limit) or "cut" (a frame limit, the
// end of a script). A run that stopped before the fight was decided is played back
// to the same frame and compared there. Files written before "stop" existed read
// as "decided" when the fight ended, else "quit".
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
// "late"; version 1 files are read and played as they are.
//
// Readers refuse other formats and newer versions, and any entry that is missing,
// of the wrong type or out of its range, with a message naming it: the frame time
// is 1/240..1/10 s, the time scale 0..1, stick values -1..1, frame numbers
// 0..kMaxReplayFrames, physics steps up to TimeState::kMaxFixedStepsPerFrame, hit
// points and Ki within ±kMaxReplayStat, fighters the playable ones (a survival order
// names each other fighter at most once), boosters at most once each, a mode and a
// difficulty other than none. Operations are in the order they were made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/commands/FightCommand.h"

namespace tempest {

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

// How a run ended: the fight was decided, the game was asked to quit, or the run
// was cut short from outside (a frame limit, the end of a script).
enum class ReplayStop : std::int32_t { decided, quit, cut };

struct ReplayEnd {
  bool ended = false;  // the fight was decided (else the game stopped first)
  std::int64_t frames = 0;
  std::string winner;  // "player", "enemy" or "none"
  float hitpointPlayer = 0, hitpointEnemy = 0;
  std::int32_t kiPlayer = 0, kiEnemy = 0;
  std::uint64_t stateHash = 0;
  ReplayStop stop = ReplayStop::decided;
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

inline constexpr double kMinReplayFrameTime = 1.0 / 240.0, kMaxReplayFrameTime = 0.1;
inline constexpr std::int64_t kMaxReplayFrames = 100'000'000;  // over 19 days at 60 frames a second
inline constexpr double kMaxReplayStat = 1e6;                  // hit points and Ki, either sign
inline constexpr std::size_t kMaxReplayFileBytes = 64u << 20;

// The moment of an operation inside the run (frame, moment in the frame, physics
// step), for ordering.
using ReplayMoment = std::tuple<std::int64_t, int, int>;
ReplayMoment MomentOf(const ReplayOp& op);

std::string_view ReplayStopName(ReplayStop stop);

std::string ReplayToJson(const Replay& replay);
// The replay in `text`, or nullopt with `error` naming what is wrong.
std::optional<Replay> ReplayFromJson(std::string_view text, std::string& error);
// Writes through a temporary file and a rename, so a failed write never leaves a
// half file; false with `error` when the file could not be written.
bool SaveReplay(const Replay& replay, const std::string& path, std::string& error);
// Reads a regular file of at most kMaxReplayFileBytes.
std::optional<Replay> LoadReplay(const std::string& path, std::string& error);

// Whether a replay can be written to `path` (checked before a fight is played, so a
// recording is not lost at its end); false with `error` naming the problem.
bool CanWriteReplay(const std::string& path, std::string& error);

}  // namespace tempest
