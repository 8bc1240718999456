// What the replay recorder and player share: the moments inside a frame at which
// the player's operations happen, the frames counted from the anchor, and the state
// of the fight at its end.
#pragma once

#include <cstdint>
#include <functional>

#include "app/harness/Replay.h"
#include "app/harness/ReplayPlayer.h"
#include "platform/app/Engine.h"

namespace tempest {

// Marks where in the frame an operation happens and applies the replayed ones made
// before the physics steps. Added to the engine before any other system, so its
// update runs first: everything after the components' updates (tweens, routines,
// animation states) is the fighter's own doing, not the player's.
class ReplayPhases : public EngineSystem {
 public:
  std::int64_t lateFrame = -1;
  std::function<void()> onBegin;
  std::function<void()> onUpdated;  // after every component's update
  ReplayVerdict verdict;            // the playback's, kept as long as the engine
  bool recordingFailed = false;     // the recorder could not write its file
  void beginFrame() override;
  void update(double) override;
};

ReplayPhases& PhasesOf(Engine& engine);

// Counts the physics steps of each frame and the frames after the anchor.
struct FrameClock {
  std::int64_t anchor = -1;
  std::int64_t stepFrame = -1;
  int step = 0;
  std::int64_t updateFrame = -1;

  void fixed();
  std::int64_t relative() const;
};

// The fight's state now, `frames` after the anchor.
ReplayEnd EndNow(std::int64_t frames, ReplayStop stop);
bool FightEnded();
// True in the frame in which both fighters of a new match exist.
bool FightersSpawned();

}  // namespace tempest
