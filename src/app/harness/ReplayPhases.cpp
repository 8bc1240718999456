/*
 * Gives the replay recorder and player shared frame moments and a common reading of the fight. The
 * phases system forwards the frame's start and its update to optional callbacks, while FrameClock
 * converts engine frames into anchor-relative frames and step numbers. The free functions read the
 * current CGame and accept that there may be none.
 */
#include "app/harness/ReplayPhases.h"

#include "app/harness/FightRunner.h"
#include "fighter/Character.h"
#include "match/CGame.h"
#include "platform/time/Time.h"

namespace tempest {

void ReplayPhases::beginFrame() {
  if (onBegin) onBegin();
}

void ReplayPhases::update(double) {
  lateFrame = Time::frameCount();
  if (onUpdated) onUpdated();
}

ReplayPhases& PhasesOf(Engine& engine) {
  if (auto* p = engine.system<ReplayPhases>()) return *p;
  return engine.addSystem<ReplayPhases>();
}

// Three physics steps in one frame are numbered 1, 2, 3; the next frame's first step is 1 again.
void FrameClock::fixed() {
  if (Time::frameCount() != stepFrame) {
    stepFrame = Time::frameCount();
    step = 0;
  }
  ++step;
}

std::int64_t FrameClock::relative() const { return Time::frameCount() - anchor; }

ReplayEnd EndNow(std::int64_t frames, ReplayStop stop) {
  ReplayEnd end;
  end.ended = stop == ReplayStop::decided;
  end.stop = stop;
  end.frames = frames;
  const CGame* game = CSingleTons::sGame();
  end.winner = "none";
  // Without a game the fighters' values and the hash keep their defaults.
  if (!game) return end;
  if (game->mWinner) end.winner = game->mWinner == game->myCharacter ? "player" : "enemy";
  if (game->myCharacter) {
    end.hitpointPlayer = game->myCharacter->hitpoint;
    end.kiPlayer = game->myCharacter->Ki();
  }
  if (game->theirCharacter) {
    end.hitpointEnemy = game->theirCharacter->hitpoint;
    end.kiEnemy = game->theirCharacter->Ki();
  }
  end.stateHash = FightStateHash();
  return end;
}

bool FightEnded() {
  const CGame* game = CSingleTons::sGame();
  return game && game->isGameOver;
}

bool FightersSpawned() {
  const CGame* game = CSingleTons::sGame();
  return game && game->myCharacter && game->theirCharacter;
}

}  // namespace tempest
