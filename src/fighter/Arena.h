// The match as its fighters see it: whether the fight is live, who fights whom,
// the ground and the walls, and where a beaten fighter reports. The match object
// (CGame) implements it; fighters find it with Arena::Find(), so the fighter folder
// never includes the match. Without a match (a fighter displayed in a menu) Find()
// is null and fighters do nothing that needs one.
#pragma once

#include <vector>

#include "foundation/CSingleTons.h"

namespace tempest {

class Character;
class Transform;

class Arena : public InterfaceOf<Arena> {
 public:
  // The fight is live while it has started (the HUD's ready/go sequence) and is not over.
  virtual bool GameStarted() const = 0;
  virtual bool IsGameOver() const = 0;
  // The player's fighter and the enemy fighter (null when not spawned).
  virtual Character* MyCharacter() const = 0;
  virtual Character* TheirCharacter() const = 0;

  // The other fighter's transform / component: the player's fighter if `trans` is
  // the enemy fighter's, otherwise the enemy fighter's. Null when it does not exist.
  virtual Transform* GetEnemy(const Transform& trans) const = 0;
  virtual Character* GetEnemyCharacter(const Transform& trans) const = 0;
  // The fighter owning `trans`: the enemy fighter if `trans` is its transform,
  // otherwise the player's fighter.
  virtual Character* GetMyCharacter(const Transform& trans) const = 0;
  // Distance from `character` to its enemy; 0 when there is no enemy.
  virtual float GetDistanceToEnemy(const Transform& character) const = 0;
  // On or below the ground line.
  virtual bool CheckGround(const Transform& target) const = 0;
  // Holds `trs` inside the arena.
  virtual void ClampCharacter(Transform& trs) const = 0;
  // Ends the fight with `mLoser` as loser.
  virtual void GameOver(Character& mLoser) = 0;
  // The sound objects removed with `fighter` when it leaves the match: the player's
  // list for the player's fighter, the enemy's for any other.
  virtual std::vector<Ref<GameObject>>& SoundObjectsOf(const Character* fighter) = 0;
};

}  // namespace tempest
