/*
 * Sets up a match, spawns both fighters from templates, decides what a defeat leads to and answers
 * position queries about the pair. Start takes the fighters' names from the profile; survival
 * writes its enemy there first, so both modes share one spawn path. GameOver either ends the match
 * or, in survival, schedules a replacement that arrives after a delay. myCharacter and
 * theirCharacter are the state nearly everything here relies on: either can be null, and
 * theirCharacter changes in mid-match, so a pointer to it must not be kept across rounds.
 */
#include "match/CGame.h"

#include <cmath>
#include <memory>

#include "fighter/Beam.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "match/CameraController.h"
#include "match/EnemyDriver.h"
#include "match/FighterSounds.h"
#include "match/GamePlay.h"
#include "match/SurvivalLineup.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "profile/UserManager.h"
#include "shell/UIManager.h"

namespace tempest {

CGame* CSingleTons::sGame() { return CGame::Instance(); }

namespace {

int displayWidth() {
  // The width of the frames shown (the phone's screen; the window on a desktop),
  // or the reference width before anything is shown.
  const int width = Camera::screenWidth();
  return width > 0 ? width : 1280;
}

// Arrival effect for a new survival enemy, by its id.
std::size_t arrivalEffectIndex(CharacterIDs id) {
  // The result indexes effectListPre. Slot 4 is not among the choices: it holds the overlay that
  // CreateTheirCharactersInSurvival lays over the chosen effect.
  switch (id) {
    case CharacterIDs::pemdo: return 0;
    case CharacterIDs::zorvak: return 1;
    case CharacterIDs::ozzi: return 3;
    case CharacterIDs::nimrel: return 2;
    default: return 0;
  }
}

// The camera keeps its own links to the fighters' objects, so this must run again whenever a
// fighter is replaced. A missing fighter clears its link.
void pointCamera(CGame& game) {
  if (CameraController* camera = CSingleTons::sCameraController()) {
    camera->myCharacter = game.myCharacter ? &game.myCharacter->gameObject() : nullptr;
    camera->enemyCharacter = game.theirCharacter ? &game.theirCharacter->gameObject() : nullptr;
  }
}

}  // namespace

// Maps an exact pixel width to half the arena's width in arena units. The values do not rise with
// the width (2688 gives 138, 2732 gives 101), so neighbouring entries say nothing about a new
// width.
float CGame::ArenaHalfWidth(int width) {
  switch (width) {
    case 2048: return 105.0f;
    case 2160: return 131.0f;
    case 2688: return 138.0f;
    case 2732: return 101.0f;
    case 2960: return 133.0f;
    case 1600: return 101.0f;
    default: return 121.0f;  // 1134, 1136, 1280, 1920, 2560 and any other width
  }
}

void CGame::Start() {
  charactersData = CharactersData(characters);
  // A positive screenWidth overrides the display. With neither known, displayWidth gives 1280, so
  // b is 121 and x runs from -121 to 121. The limits are set before the profile check and hold
  // even if no fighter spawns.
  const float b = ArenaHalfWidth(screenWidth > 0 ? screenWidth : displayWidth());
  limitCharacterX = {-b, b};
  limitCharacterY = {kGroundLine, kCeiling};

  UserManager* users = sUserManager();
  if (!users) {
    Log::error("CGame: no profile; the fight cannot be set up");
    return;
  }
  // This must come before the names are parsed: SetEnemyNextRoundSurvival writes mEnemyChar, and
  // reading it earlier would spawn whatever enemy the profile held before.
  if (users->profiles.mSelectedMode.mode_id == Mode::survival) {
    InitListSurvivalEnemy();
    SetEnemyNextRoundSurvival();
  }
  const auto myID = parseEnum<CharacterIDs>(users->profiles.mPlayerChar);
  const auto theirID = parseEnum<CharacterIDs>(users->profiles.mEnemyChar);
  // Both names are checked before either fighter is made, so a bad name leaves the arena empty
  // instead of half filled.
  if (!myID || !theirID || !TemplateFor(*myID) || !TemplateFor(*theirID)) {
    Log::error("CGame: the fighters \"" + users->profiles.mPlayerChar + "\" and \"" + users->profiles.mEnemyChar +
               "\" cannot be spawned");
    return;
  }
  Create2Characters(*myID, *theirID);
}

// Empty slots are skipped and the first match wins, so a second template with the same id is never
// used.
Character* CGame::TemplateFor(CharacterIDs id) const {
  for (const Ref<Character>& c : characters)
    if (c && c->mID == id) return c.get();
  return nullptr;
}

Character* CGame::InstantiateFighter(Character& templ, Vec3 position, Quat rotation) {
  GameObject& copy = instantiateInto(templ.gameObject(), gameObject().scene(), nullptr, &position, &rotation);
  copy.setActive(true);
  return copy.getComponent<Character>();
}

void CGame::Create2Characters(CharacterIDs myID, CharacterIDs theirID) {
  gameStarted = false;
  myCharacter = SpawnCharacter(myID, 0);
  if (myCharacter) CharacterBooster(*myCharacter);
  theirCharacter = SpawnCharacter(theirID, 1);
  pointCamera(*this);
}

Character* CGame::SpawnCharacter(CharacterIDs id, int positionIndex) {
  Character* templ = TemplateFor(id);
  // A missing template, an index out of range or an empty spawn slot gives null and a log entry.
  // Create2Characters then carries on with the other fighter.
  if (!templ || positionIndex < 0 || static_cast<std::size_t>(positionIndex) >= startingPositions.size() ||
      !startingPositions[static_cast<std::size_t>(positionIndex)]) {
    Log::error("CGame: cannot spawn " + std::string(enumName(id)) + " at spawn point " + std::to_string(positionIndex));
    return nullptr;
  }
  const Transform& spawn = startingPositions[static_cast<std::size_t>(positionIndex)]->transform();
  return InstantiateFighter(*templ, spawn.position(), spawn.rotation());
}

void CGame::CharacterBooster(Character& _char) {
  UserManager* users = sUserManager();
  if (!users) return;
  Information& info = _char.information;
  if (users->CheckSeletedItem(Booster_Items::dame)) {
    // Multiplying first matters for whole numbers: a damage of 50 gains 50 * 30 / 100 = 15 and
    // becomes 65, whereas 30 / 100 alone would be 0.
    info.HandDmg += info.HandDmg * 30 / 100;
    info.KiBlastDmg += info.KiBlastDmg * 30 / 100;
    info.KickDmg += info.KickDmg * 30 / 100;
    users->RemoveItemUsed(Booster_Items::dame);
  }
  if (users->CheckSeletedItem(Booster_Items::hitpoint)) {
    info.Hitpoint += info.Hitpoint * 50 / 100;
    users->RemoveItemUsed(Booster_Items::hitpoint);
  }
}

void CGame::InitListSurvivalEnemy() {
  // The list is created even when no lineup is found, because its presence is what marks a
  // survival run in GameOver. It holds templates, not spawned fighters, and names without a
  // template are left out of the count.
  enemysSurvival.emplace();
  SurvivalLineup* lineup = SurvivalLineup::Find();
  if (!lineup) return;
  for (const std::string& name : lineup->SurvivalOrder()) {
    const auto id = parseEnum<CharacterIDs>(name);
    if (!id) continue;
    if (Character* templ = TemplateFor(*id)) enemysSurvival->push_back(templ);
  }
}

void CGame::SetEnemyNextRoundSurvival() {
  // Rounds count from 1, so round 1 reads entry 0. The counter moves even when the call then
  // fails, and in that case mEnemyChar keeps its old value.
  roundSurvival += 1;
  if (!enemysSurvival || roundSurvival < 1 || static_cast<std::size_t>(roundSurvival) > enemysSurvival->size()) {
    Log::error("CGame: no survival enemy number " + std::to_string(roundSurvival));
    return;
  }
  const Ref<Character>& next = (*enemysSurvival)[static_cast<std::size_t>(roundSurvival - 1)];
  if (UserManager* users = sUserManager(); users && next) users->profiles.mEnemyChar = std::string(enumName(next->mID));
}

void CGame::Ready() {
  if (myCharacter) myCharacter->Ready();
  if (theirCharacter) theirCharacter->Ready();
}

void CGame::GameOver(Character& mLoser) {
  // A fighter already lying beaten (a survival enemy waiting to be replaced) cannot
  // lose again, nor win: until the next enemy arrives nobody loses.
  Character* winner = myCharacter == &mLoser ? theirCharacter.get() : myCharacter.get();
  if (isGameOver || mLoser.IsBeaten() || (winner && winner->IsBeaten())) return;
  mWinner = winner;
  mLoser.Die();
  // The winner is reset and stopped along with the loser. Both powers are reset before either
  // fighter is stopped.
  for (Character* c : {mWinner.get(), &mLoser}) {
    if (!c) continue;
    if (c->controller.mPower) c->controller.mPower->OnReset();
  }
  for (Character* c : {mWinner.get(), &mLoser})
    if (c) c->StopALL();
  // Only the turn about the vertical axis is kept: (20, 180, 5) becomes (0, 180, 0), so the loser
  // keeps its facing but loses any tilt.
  const Vec3 euler = mLoser.transform().eulerAngles();
  mLoser.transform().setEulerAngles(Vec3(0.0f, euler.y, 0.0f));

  // Only a win by the player with enemies left continues the run. With three enemies, wins in
  // rounds 1 and 2 bring on another; a win in round 3 falls through to the end of the match.
  if (enemysSurvival && mWinner && mWinner == myCharacter &&
      static_cast<std::size_t>(roundSurvival) < enemysSurvival->size()) {
    SetEnemyNextRoundSurvival();
    UserManager* users = sUserManager();
    const auto id = users ? parseEnum<CharacterIDs>(users->profiles.mEnemyChar) : std::nullopt;
    if (id && TemplateFor(*id)) {
      CreateTheirCharactersInSurvival(*id);
      // The round was already advanced above, so beating the first of three enemies reports 2 of
      // 3.
      if (GamePlay* hud = sGamePlay())
        hud->SurvivalRoundOver(roundSurvival, static_cast<std::int32_t>(enemysSurvival->size()));
      // Returning here leaves isGameOver false, which the delayed arrival checks before it brings
      // anyone on.
      return;
    }
    Log::error("CGame: the next survival enemy cannot be spawned; the run ends");
  }
  isGameOver = true;
  if (GamePlay* hud = sGamePlay())
    hud->GameOver(mWinner ? mWinner->mID : CharacterIDs::noname);
}

void CGame::CreateTheirCharactersInSurvival(CharacterIDs theirID) {
  if (EnemyDriver* ai = EnemyDriver::Find()) ai->EnemyReplaced();
  if (CameraController* camera = sCameraController()) camera->ShowCamEnemy();
  const std::size_t index = arrivalEffectIndex(theirID);

  // The arrival and the removal of its effect share one effect object.
  auto arrivalEffect = std::make_shared<Ref<GameObject>>();
  // The delayed actions hold references instead of plain pointers, since the game or the beaten
  // fighter may be gone when they run.
  Ref<CGame> self(this);
  Ref<Character> old = theirCharacter;
  auto arrive = [self, old, theirID, index, arrivalEffect] {
    // The run may have ended in the meantime (the player lost): nobody arrives.
    if (!self || self->isGameOver) return;
    CGame& game = *self;
    // This has to happen while theirCharacter is still the beaten fighter, because DesAudioShadow
    // finds the sound list by comparing against it.
    if (game.theirCharacter) game.DesAudioShadow(*game.theirCharacter);
    Vec3 position{0.0f, kGroundLine, 0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The newcomer takes the beaten fighter's place and rotation. If that fighter no longer
    // exists, it appears unrotated on the ground line at x = 0.
    if (old) {
      position = old->transform().position();
      rotation = old->transform().rotation();
    }
    Scene& scene = game.gameObject().scene();
    if (index < game.effectListPre.size() && game.effectListPre[index]) {
      const Quat none{1.0f, 0.0f, 0.0f, 0.0f};
      GameObject& fx = instantiateInto(*game.effectListPre[index], scene, nullptr, &position, &none);
      fx.setActive(true);
      game.effect = &fx;
      *arrivalEffect = &fx;
      if (game.effectListPre.size() > 4 && game.effectListPre[4]) {
        GameObject& overlay = instantiateInto(*game.effectListPre[4], scene, &fx);
        overlay.setActive(true);
        game.effectAppear = &overlay;
      }
    }
    Character* templ = game.TemplateFor(theirID);
    game.theirCharacter = templ ? game.InstantiateFighter(*templ, position, rotation) : nullptr;
    // The AI takes up the new enemy from scratch: nothing it began against the
    // beaten one goes on.
    if (EnemyDriver* ai = EnemyDriver::Find()) ai->EnemyArrived();
    if (game.theirCharacter)
      if (GamePlay* hud = sGamePlay()) hud->UpdateInformation(*game.theirCharacter);
    // The old fighter goes only after its position has been read and theirCharacter replaced; the
    // camera is then linked to the new one.
    if (old) destroy(old->gameObject());
    pointCamera(game);
  };
  // kSurvivalEffectTime must exceed kSurvivalArrivalDelay: a removal that ran first would find no
  // effect, and the one made later would stay. If nobody arrived, this does nothing.
  auto removeEffect = [arrivalEffect] {
    if (*arrivalEffect) destroy(**arrivalEffect);
  };
  // Both delays count from now; without a screen manager the match keeps time itself.
  if (UIManager* ui = sUIManager()) {
    ui->DelayAction(static_cast<float>(kSurvivalArrivalDelay), arrive);
    ui->DelayAction(static_cast<float>(kSurvivalEffectTime), removeEffect);
  } else {
    delayAction(static_cast<float>(kSurvivalArrivalDelay), arrive);
    delayAction(static_cast<float>(kSurvivalEffectTime), removeEffect);
  }
}

void CGame::RebornMyCharacter(float _rate) {
  if (!myCharacter) return;
  // _rate is a share of full health, boosters included: 300 hitpoints at 0.5 give 150. The value
  // is not clamped.
  myCharacter->hitpoint = static_cast<float>(myCharacter->information.Hitpoint) * _rate;
  if (GamePlay* hud = sGamePlay()) hud->UpdateHPBar(*myCharacter);
  // While this flag is set GameOver returns at once, so a revived player could not lose again
  // unless it were cleared.
  isGameOver = false;
  myCharacter->animationController.isRevive = true;
  myCharacter->Revive();
}

void CGame::DesAudioShadow(Character& mChar) {
  // The list is chosen by identity, and a character that is neither current fighter is ignored.
  // Clearing it afterwards matters because the next enemy uses the same list.
  std::vector<Ref<GameObject>>* list = myCharacter == &mChar      ? &myObjList
                                       : theirCharacter == &mChar ? &theirObjList
                                                                  : nullptr;
  if (!list) return;
  for (const Ref<GameObject>& o : *list)
    if (o) destroy(*o);
  list->clear();
}

std::vector<Ref<GameObject>>& CGame::SoundObjectsOf(const Character* fighter) {
  // Anything but the player's fighter, null included, gets the enemy's list.
  return fighter && myCharacter == fighter ? myObjList : theirObjList;
}

void CGame::AttachSoundPlayers() {
  // Fighters that already have the component are skipped, so repeated calls add no duplicates and
  // a newly arrived enemy can be fitted later.
  for (const Ref<Character>& fighter : {myCharacter, theirCharacter})
    if (fighter && !fighter->gameObject().getComponent<FighterSounds>())
      fighter->gameObject().addComponent<FighterSounds>();
}

Transform* CGame::GetEnemy(const Transform& trans) const {
  Character* enemy = GetEnemyCharacter(trans);
  return enemy ? &enemy->transform() : nullptr;
}

Character* CGame::GetEnemyCharacter(const Transform& trans) const {
  // The match is by the address of the fighter's own transform. Any other transform, such as one
  // of the enemy's child objects, counts as the player's side and gets theirCharacter.
  // GetMyCharacter uses the same test with the results swapped.
  const bool isTheirs = theirCharacter && &theirCharacter->transform() == &trans;
  return isTheirs ? myCharacter.get() : theirCharacter.get();
}

Character* CGame::GetMyCharacter(const Transform& trans) const {
  const bool isTheirs = theirCharacter && &theirCharacter->transform() == &trans;
  return isTheirs ? theirCharacter.get() : myCharacter.get();
}

float CGame::GetDistanceToEnemy(const Transform& character) const {
  const Transform* enemy = GetEnemy(character);
  // Zero also means there is no opponent, so callers cannot take it as proof of contact.
  return enemy ? glm::distance(character.position(), enemy->position()) : 0.0f;
}

// The comparison includes equality because ClampCharacter puts a sinking fighter exactly on this
// limit, which must count as grounded.
bool CGame::CheckGround(const Transform& target) const { return target.position().y <= limitCharacterY[0]; }

void CGame::ClampCharacter(Transform& trs) const {
  Vec3 p = trs.position();
  const Vec3 before = p;
  p.x = std::clamp(p.x, limitCharacterX[0], limitCharacterX[1]);
  p.y = std::clamp(p.y, limitCharacterY[0], limitCharacterY[1]);
  // The position is written only when a limit was crossed; z is never changed. With limits of
  // ±121, an x of 130 becomes 121.
  if (p != before) trs.setPosition(p);
}

Vec3 CGame::GetPositionToEnemy() const {
  // Without an enemy the result is the player's own position; without a player it is the origin,
  // even if an enemy stands. Otherwise it is the midpoint: x of -40 and 20 gives -10.
  if (!myCharacter || !theirCharacter) return myCharacter ? myCharacter->GetPosition() : Vec3(0.0f);
  return (myCharacter->GetPosition() + theirCharacter->GetPosition()) * 0.5f;
}

Vec3 CGame::GetPositionBeamToEnemy() const {
  const Beam* beam = myCharacter ? myCharacter->mBeamObj.get() : nullptr;
  // With no beam, no head or no enemy, the midpoint between the fighters is used instead.
  if (!beam || !beam->head || !theirCharacter) return GetPositionToEnemy();
  return (beam->head->transform().position() + theirCharacter->GetPosition()) * 0.5f;
}

}  // namespace tempest
