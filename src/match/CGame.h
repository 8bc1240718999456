// The match object of the fight scene (registry accessor sGame): sets a fight up,
// answers geometric questions for the fighters, AI and camera, holds fighters inside
// the arena, ends a fight (or, in survival, brings on the next enemy) and revives
// the player's fighter.
//
// Scene start (Start): every template gets its stats, the arena limits follow the
// screen width, a survival run builds its enemy list, and both fighters named in
// the profile are spawned (boosters on the player's). gameStarted stays false until
// the HUD's ready/go sequence sets it, so nothing acts before.
//
// The two fighters are told apart by identity (myCharacter, theirCharacter), never
// by fighter id. Arena units: the ground line is y = -105, the ceiling y = 10.
//
// The fighters reach the match as their Arena; the sound manager asks it to attach
// the fighters' sound players (SceneSounds).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "fighter/Arena.h"
#include "foundation/CSingleTons.h"
#include "match/CharactersData.h"
#include "platform/math/Math.h"
#include "shell/SceneSounds.h"

namespace tempest {

class Character;
class Transform;

class CGame : public SingletonOf<CGame>, public Implements<Arena, CGame>, public Implements<SceneSounds, CGame> {
 public:
  // --- fields in declaration order ---
  CharactersData charactersData;
  std::vector<Ref<GameObject>> startingPositions;  // scene data: 0 the player's, 1 the enemy's
  std::vector<Ref<Character>> characters;          // scene data: one inactive template per id 1..15
  Ref<Character> myCharacter;
  Ref<Character> theirCharacter;
  Ref<Character> mWinner;
  std::array<float, 2> limitCharacterX{-121.0f, 121.0f};
  std::array<float, 2> limitCharacterY{-105.0f, 10.0f};
  bool gameStarted = false;
  bool isGameOver = false;
  // Survival only: the enemies in fighting order; absent in every other mode.
  std::optional<std::vector<Ref<Character>>> enemysSurvival;
  std::int32_t roundSurvival = 0;                  // enemy being fought, from 1; 0 before
  std::vector<Ref<GameObject>> effectListPre;      // scene data: 0..3 arrival effects, 4 the overlay
  std::vector<Ref<GameObject>> myObjList;          // sound objects of the player's fighter
  std::vector<Ref<GameObject>> theirObjList;       // sound objects of the enemy fighter
  Ref<GameObject> effect;
  Ref<GameObject> effectAppear;

  // Scene data: the display width in pixels the arena is sized for; 0 reads the
  // display when the scene starts (1280, the reference width, without one).
  int screenWidth = 0;

  void Start() override;

  void Create2Characters(CharacterIDs myID, CharacterIDs theirID);
  // A copy of the template with that id at startingPositions[positionIndex],
  // activated; nullptr (logged) when there is no template or spawn point.
  Character* SpawnCharacter(CharacterIDs id, int positionIndex);
  void CharacterBooster(Character& _char);
  void InitListSurvivalEnemy();
  void SetEnemyNextRoundSurvival();
  void CreateTheirCharactersInSurvival(CharacterIDs theirID);
  void Ready();
  // Ends the fight with `mLoser` as loser; a second call for an ended fight is
  // ignored, and so is a call while either fighter lies beaten (between two survival
  // rounds: the beaten enemy can neither lose again nor win).
  void GameOver(Character& mLoser) override;
  void RebornMyCharacter(float _rate);
  void DesAudioShadow(Character& mChar);

  // --- the Arena of the fighters ---
  bool GameStarted() const override { return gameStarted; }
  bool IsGameOver() const override { return isGameOver; }
  Character* MyCharacter() const override { return myCharacter.get(); }
  Character* TheirCharacter() const override { return theirCharacter.get(); }
  // The other fighter's transform / component: the player's fighter if `trans` is
  // the enemy fighter's, otherwise the enemy fighter's. Null when it does not exist.
  Transform* GetEnemy(const Transform& trans) const override;
  Character* GetEnemyCharacter(const Transform& trans) const override;
  // The fighter owning `trans`: the enemy fighter if `trans` is its transform,
  // otherwise the player's fighter.
  Character* GetMyCharacter(const Transform& trans) const override;
  // Distance from `character` to its enemy; 0 when there is no enemy.
  float GetDistanceToEnemy(const Transform& character) const override;
  bool CheckGround(const Transform& target) const override;
  void ClampCharacter(Transform& trs) const override;
  // myObjList for the player's fighter, theirObjList for any other.
  std::vector<Ref<GameObject>>& SoundObjectsOf(const Character* fighter) override;

  // Both fighters get their FighterSounds (once each).
  void AttachSoundPlayers() override;
  Vec3 GetPositionToEnemy() const;
  Vec3 GetPositionBeamToEnemy() const;

  // Half the arena's width for a display `width` pixels wide.
  static float ArenaHalfWidth(int width);

  static constexpr float kGroundLine = -105.0f;
  static constexpr float kCeiling = 10.0f;
  static constexpr double kSurvivalArrivalDelay = 1.0;
  static constexpr double kSurvivalEffectTime = 2.0;

 private:
  Character* TemplateFor(CharacterIDs id) const;
  Character* InstantiateFighter(Character& templ, Vec3 position, Quat rotation);
};

}  // namespace tempest
