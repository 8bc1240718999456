/*
 * Drives the fighter selection from the shown screen to the start of a fight or a tournament.
 * OnShown calls Init, which repairs the saved choices and sets up one step (own fighter) or two
 * (own fighter, then opponent), and isEnemyChoose tells which side a picked card changes. Choices
 * go straight into the profile, while random_Id_List is the pool that random opponents are drawn
 * from and shrinks as fights are prepared. FightClick leads to StartFight, and JoinTourClick draws
 * a bracket; both save before they move on.
 */
#include "modes/SelectFighter.h"

#include <algorithm>
#include <cctype>

#include "match/CharacterMainManager.h"
#include "modes/ScreenCover.h"
#include "platform/app/Engine.h"
#include "platform/core/StateWriter.h"
#include "platform/log/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/Ref_GameObjects.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace tempest {

SelectFighter* CSingleTons::sSelectFighter() { return SelectFighter::Instance(); }

namespace {

// Returns the manager's own profile, not a copy, so edits through it are what SaveData later
// stores. It is null without a UserManager, which callers must check.
UserInformation* profile() {
  UserManager* users = CSingleTons::sUserManager();
  return users ? &users->profiles : nullptr;
}

Mode selectedMode() {
  const UserInformation* p = profile();
  return p ? p->mSelectedMode.mode_id : Mode::versus;
}

void sound(void (SoundManager::*play)()) {
  if (SoundManager* s = CSingleTons::sSoundManager()) (s->*play)();
}

// Picks one name at random and, with remove set, takes it out so that repeated draws give no
// duplicates. An empty pool gives an empty name.
std::string draw(std::vector<std::string>& pool, bool remove) {
  if (pool.empty()) return {};
  const int i = Engine::current().random().range(0, static_cast<int>(pool.size()));
  std::string name = pool[static_cast<std::size_t>(i)];
  if (remove) pool.erase(pool.begin() + i);
  return name;
}

}  // namespace

// Returns null for an id without a card, which Init uses to detect saved names that no longer
// exist.
Character_Select* SelectFighter::CardOf(std::string_view id) const {
  for (const Ref<Character_Select>& c : charsSelect)
    if (c && c->char_id == id) return c.get();
  return nullptr;
}

void SelectFighter::Start() {
  // OnShown calls Start on each showing, so without this flag every visit would add another
  // listener and one click would act several times.
  if (started_) return;
  started_ = true;
  const Ref<SelectFighter> self(this);
  auto hook = [self](Button* b, void (SelectFighter::*action)(), void (SoundManager::*play)()) {
    if (!b) return;
    b->clickSound = [play] { sound(play); };
    b->onClick.addListener([self, action] {
      if (self) (self.get()->*action)();
    });
  };
  hook(btnChoose.get(), &SelectFighter::ChooseClick, &SoundManager::OnButtonClick);
  hook(btnFight.get(), &SelectFighter::FightClick, &SoundManager::OnButtonFight);
  hook(btnJoinTour.get(), &SelectFighter::JoinTourClick, &SoundManager::OnButtonClick);
  hook(btnBack.get(), &SelectFighter::BackClick, &SoundManager::OnButtonBack);
}

void SelectFighter::OnShown(const ScreenShown& /*shown*/) {
  const Ref_GameObjects* root = sRefObjects();
  if (root && !root->isComplete) return;
  CoverScreensBelow(gameObject());
  Start();
  // Init may replace the saved fighter, so the selected card is looked up after it, and the cards
  // are refreshed once charSelected is set.
  Init();
  charSelected = nullptr;
  if (const UserInformation* p = profile()) charSelected = CardOf(p->mPlayerChar);
  RefreshAll();
  ShowSteps();
}

void SelectFighter::Init() {
  // The pool is rebuilt on each showing because StartFight and the survival and tournament draws
  // remove names from it. The random card is left out, so a draw ends in a real fighter.
  random_Id_List.clear();
  for (const Ref<Character_Select>& c : charsSelect)
    if (c && !c->IsRandom()) random_Id_List.push_back(c->char_id);
  if (btnJoinTour) btnJoinTour->gameObject().setActive(false);
  isEnemyChoose = false;
  playerSelected = nullptr;
  if (enemy_rawImg) enemy_rawImg->gameObject().setActive(true);
  // The second card is the opponent first proposed by ChooseClick; with fewer than two cards there
  // is none.
  enemyDefault = charsSelect.size() > 1 ? charsSelect[1] : Ref<Character_Select>();
  UserInformation* p = profile();
  if (!p) return;

  // An edited or old save may name a fighter that is not here, or not owned.
  const std::string firstOwned = p->mOwnedHero.mList.empty() ? std::string() : p->mOwnedHero.mList.front();
  const Character_Select* card = CardOf(p->mPlayerChar);
  if (p->mPlayerChar.empty()) {
    p->mPlayerChar = firstOwned;
  } else if (!card || (!card->IsRandom() && !p->mOwnedHero.CheckIsOwned(p->mPlayerChar)) ||
             (card->IsRandom() && p->mOwnedHero.mList.size() < 2)) {
    Log::warning("fighter selection: the saved fighter \"" + p->mPlayerChar + "\" " +
                 (card ? "cannot be chosen" : "is unknown") + "; choosing " + firstOwned + " instead");
    p->mPlayerChar = firstOwned;
  }
  if (!p->mEnemyChar.empty() && !CardOf(p->mEnemyChar)) {
    Log::warning("fighter selection: the saved enemy \"" + p->mEnemyChar + "\" is unknown; it is chosen again");
    // An emptied enemy is filled in by StartFight, which draws one when the name is empty.
    p->mEnemyChar.clear();
  }

  const Mode mode = p->mSelectedMode.mode_id;
  const bool twoSteps = mode == Mode::versus || mode == Mode::training;
  if (twoSteps) {
    // Both sides are visible from the start in these modes, so the last card stands in as the
    // opponent until the second step replaces it.
    if (!charsSelect.empty() && charsSelect.back()) p->mEnemyChar = charsSelect.back()->char_id;
    if (btnFight) btnFight->gameObject().setActive(false);
    if (btnChoose) btnChoose->gameObject().setActive(true);
    UpdateRawImg(true, true);
  } else {
    if (mode == Mode::tournament) {
      if (btnJoinTour) btnJoinTour->gameObject().setActive(true);
      if (btnFight) btnFight->gameObject().setActive(false);
    } else if (btnFight) {
      btnFight->gameObject().setActive(true);
    }
    if (btnChoose) btnChoose->gameObject().setActive(false);
    UpdateRawImg(true, false);
    // The hidden enemy image also matters to the mirror checks below: a saved enemy equal to the
    // player then no longer counts as shown.
    if (enemy_rawImg) enemy_rawImg->gameObject().setActive(false);
    // Arcade and survival draw their enemies when the fight starts: the opponent's
    // side shows the random mark instead of an empty frame.
    const bool drawnLater = mode == Mode::arcade || mode == Mode::survival;
    if (enemy_random) enemy_random->setActive(drawnLater);
    if (txtEnemyName && drawnLater) txtEnemyName->text = mode == Mode::arcade ? "Random" : "Every other fighter";
  }
}

void SelectFighter::ShowSteps() {
  const Mode mode = selectedMode();
  if (txtStep) txtStep->text = isEnemyChoose ? "CHOOSE YOUR OPPONENT" : "CHOOSE YOUR FIGHTER";
  if (txtMode) {
    const UserInformation* p = profile();
    std::string line = p ? p->mSelectedMode.titleMode : std::string();
    // Without a title the mode's own name is used. Training omits the difficulty; a title "Versus"
    // at easy becomes "VERSUS - EASY".
    if (line.empty()) line = enumName(mode);
    if (mode != Mode::training && p) line += " - " + std::string(enumName(p->mSelectedMode.currDiff.difficulty_id));
    // toupper is undefined for negative values other than EOF, so a char above 127 must pass
    // through unsigned char first.
    for (char& ch : line) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    txtMode->text = line;
  }
  if (txtEnemyName && !enemy_rawImg) txtEnemyName->gameObject().setActive(false);
}

// Ids that don't parse as a fighter, or have no display, are ignored, so callers can pass any
// card's id.
void SelectFighter::SwitchDisplay(const std::string& id, bool on) const {
  CharacterMainManager* displays = sCharactersCamManager();
  const auto parsed = parseEnum<CharacterIDs>(id);
  if (!displays || !parsed) return;
  if (CharacterCam* cam = displays->GetCharacterCam(*parsed)) cam->CharacterCamStatus(on);
}

void SelectFighter::FaceDisplay(const std::string& id, bool right) const {
  CharacterMainManager* displays = sCharactersCamManager();
  const auto parsed = parseEnum<CharacterIDs>(id);
  CharacterCam* cam = displays && parsed ? displays->GetCharacterCam(*parsed) : nullptr;
  // A posed model faces its local -x; turned about y it faces +x.
  if (cam && cam->character) cam->character->transform().setEulerAngles({0, right ? 180.0f : 0.0f, 0});
}

// Redraws the requested sides from the profile: picture, display, facing, name and random mark. It
// switches displays on but never off, so callers must first switch off the one being replaced.
void SelectFighter::UpdateRawImg(bool player, bool enemy) {
  const UserInformation* p = profile();
  if (!p) return;
  auto show = [&](Image* img, Text* name, GameObject* random, const std::string& id, bool left) {
    if (img) {
      const UIManager* ui = sUIManager();
      img->picture = ui ? ui->GetRenderTextureByCharID(id) : nullptr;
      img->color = img->picture ? Color::white() : Color::clear();  // the random card has no picture
    }
    SwitchDisplay(id, true);
    // Each side's fighter faces the middle; one fighter on both sides (a mirror
    // fight) has one display and keeps the player's side.
    const bool mirror = p->mPlayerChar == p->mEnemyChar && enemy_rawImg && enemy_rawImg->gameObject().activeSelf();
    FaceDisplay(id, left || mirror);
    const Character_Select* card = CardOf(id);
    if (name) name->text = card ? card->displayName : id;
    if (random) random->setActive(id == Character_Select::kRandomCard);
  };
  if (player) show(player_rawImg.get(), txtPlayerName.get(), player_random.get(), p->mPlayerChar, true);
  if (enemy) show(enemy_rawImg.get(), txtEnemyName.get(), enemy_random.get(), p->mEnemyChar, false);
}

void SelectFighter::ChangeCharacterSelect(Character_Select& _char) {
  UserInformation* p = profile();
  if (!p) return;
  // The old card is kept here because charSelected is overwritten before both cards refresh, so
  // each refresh runs with the new selection in place.
  Ref<Character_Select> previous = charSelected;
  charSelected = &_char;
  if (previous) previous->Refresh();
  _char.Refresh();
  // One display can show on both sides (a mirror fight): it stays on while the
  // other side shows it.
  if (isEnemyChoose) {
    // The old display is switched off before the profile changes, while its name is still known.
    // If the player has the same fighter, it stays on for the player's side.
    if (p->mEnemyChar != p->mPlayerChar) SwitchDisplay(p->mEnemyChar, false);
    p->mEnemyChar = _char.char_id;
    UpdateRawImg(false, true);
  } else {
    // Equal names keep the display on just while the enemy image is visible; in one-step modes the
    // old fighter goes off regardless.
    if (p->mPlayerChar != p->mEnemyChar || !enemy_rawImg || !enemy_rawImg->gameObject().activeSelf())
      SwitchDisplay(p->mPlayerChar, false);
    p->mPlayerChar = _char.char_id;
    UpdateRawImg(true, false);
  }
}

// Moves from the player's step to the opponent's. The player's card is remembered in
// playerSelected so that BackClick can restore it, and an opponent is proposed at once.
void SelectFighter::ChooseClick() {
  UserInformation* p = profile();
  if (!p || !charSelected) return;
  isEnemyChoose = true;
  if (btnChoose) btnChoose->gameObject().setActive(false);
  if (btnFight) btnFight->gameObject().setActive(true);
  playerSelected = charSelected;
  // The chosen fighter's card can't be picked as the opponent, but the random card can, since it
  // may stand for a different fighter on each side.
  if (playerSelected->btn) playerSelected->btn->interactable = playerSelected->IsRandom();

  Character_Select* first = enemyDefault.get();
  if (first == playerSelected.get()) {
    const auto at = std::find(charsSelect.begin(), charsSelect.end(), playerSelected);
    // If the proposed card is the player's own, the next one is taken, wrapping at the end: of
    // three cards, index 1 leads to 2; of two, index 1 leads back to 0.
    const auto next = at == charsSelect.end() || at + 1 == charsSelect.end() ? charsSelect.begin() : at + 1;
    first = next == charsSelect.end() ? nullptr : next->get();
  }
  if (!first) return;
  if (p->mPlayerChar != p->mEnemyChar) SwitchDisplay(p->mEnemyChar, false);
  charSelected = first;
  p->mEnemyChar = first->char_id;
  UpdateRawImg(false, true);
  first->Refresh();
  if (playerSelected->IsRandom()) playerSelected->Refresh();
  // The player's card is left out so that its refresh can't undo the button state set above; the
  // random card was refreshed separately.
  RefreshAllForEnemy();
  ShowSteps();
}

void SelectFighter::BackClick() {
  if (!isEnemyChoose) {
    if (CharacterMainManager* displays = sCharactersCamManager()) displays->HideAllCharacterCam();
    if (UIManager* ui = sUIManager()) ui->BackToPrevious();
    return;
  }
  // This is cleared before ChangeCharacterSelect, which would otherwise write the player's card to
  // the enemy side.
  isEnemyChoose = false;
  RefreshAll();
  if (btnChoose) btnChoose->gameObject().setActive(true);
  if (btnFight) btnFight->gameObject().setActive(false);
  if (playerSelected) ChangeCharacterSelect(*playerSelected);
  ShowSteps();
}

bool SelectFighter::OnBack() {
  // The back button plays this through its click sound; going back without the button has to play
  // it here.
  sound(&SoundManager::OnButtonBack);
  BackClick();
  return true;
}

void SelectFighter::RandomCharPlayer() {
  UserInformation* p = profile();
  if (!p || p->mOwnedHero.mList.empty()) return;
  // The draw works on a copy, so the list of owned fighters can't be altered by it.
  std::vector<std::string> owned = p->mOwnedHero.mList;
  p->mPlayerChar = draw(owned, false);
}

void SelectFighter::RandomCharEnemy() {
  if (UserInformation* p = profile(); p && !random_Id_List.empty()) p->mEnemyChar = draw(random_Id_List, false);
}

void SelectFighter::RandomListSurvival() {
  random_List_Survival.clear();
  // The size is taken before the loop because each draw shrinks the pool. The result is a shuffled
  // list with every name once, and random_Id_List ends up empty.
  const std::size_t count = random_Id_List.size();
  for (std::size_t i = 0; i < count; ++i) random_List_Survival.push_back(draw(random_Id_List, true));
}

void SelectFighter::RandomListTournament() {
  UserInformation* p = profile();
  if (!p) return;
  p->semifinal.clear();  // a bracket is drawn afresh; an old one was settled before
  p->semifinal.push_back(p->mPlayerChar);
  // The player is removed before the draws so as not to meet themselves. The bracket then has the
  // player first and up to three distinct opponents, fewer when the pool runs out.
  std::erase(random_Id_List, p->mPlayerChar);
  for (int i = 0; i < 3 && !random_Id_List.empty(); ++i) p->semifinal.push_back(draw(random_Id_List, true));
}

void SelectFighter::FightClick() {
  UserInformation* p = profile();
  if (!p) return;
  // The random card is resolved before the fight is prepared, because StartFight removes the
  // player's real name from the pool.
  if (p->mPlayerChar == Character_Select::kRandomCard) RandomCharPlayer();
  const Mode mode = p->mSelectedMode.mode_id;
  if (mode == Mode::tournament) return;
  if (mode == Mode::training) {
    StartFight(mode);
    return;
  }
  DialogueManager* dialogs = sDialogueManager();
  if (!dialogs || !dialogs->FindDialogue(DialogueID::dialogue_booster)) {
    StartFight(mode);  // no booster dialog in this build of the menus
    return;
  }
  const Ref<SelectFighter> self(this);
  dialogs->ShowDialogue(DialogueID::dialogue_booster);
  // The fight waits for the booster dialog's callback. The mode is captured now, so the fight
  // starts in the mode that was clicked.
  dialogs->CallBack([self, mode] {
    if (self) self->StartFight(mode);
  });
}

void SelectFighter::StartFight(Mode mode) {
  UserManager* users = sUserManager();
  UIManager* ui = sUIManager();
  if (!users || !ui) return;
  UserInformation& p = users->profiles;
  // Removing the player's fighter first keeps the draws below from pairing it with itself.
  std::erase(random_Id_List, p.mPlayerChar);
  switch (mode) {
    case Mode::arcade: RandomCharEnemy(); break;
    case Mode::survival:
      RandomListSurvival();
      // The first of the shuffled opponents goes into the profile as the current enemy; the whole
      // order stays in random_List_Survival.
      if (!random_List_Survival.empty()) p.mEnemyChar = random_List_Survival.front();
      break;
    default:
      // An opponent picked by hand is kept; a draw happens for the random card or an empty name.
      if (p.mEnemyChar == Character_Select::kRandomCard || p.mEnemyChar.empty()) RandomCharEnemy();
      break;
  }
  {
    StoreBatch batch(Engine::current().store());
    // Saved after the draws, so the stored profile already names the enemy when the scene load is
    // requested.
    users->SaveData();
    batch.commit();
  }
  if (CharacterMainManager* displays = sCharactersCamManager()) displays->HideAllCharacterCam();
  ui->LoadGameSceneModeNotTournament();
}

void SelectFighter::JoinTourClick() {
  UserManager* users = sUserManager();
  UIManager* ui = sUIManager();
  if (!users || !ui) return;
  UserInformation& p = users->profiles;
  // Checked before anything changes, so a missing tournament screen leaves the profile and the
  // screen stack as they were.
  if (!ui->FindScreen(ButtonID::world_tournament)) {
    Log::warning("fighter selection: there is no tournament screen to join");
    return;
  }
  ui->screensQueue.HideLastScreen();
  // The random card must become a real fighter before the name is copied to mCurrentCharTour and
  // into the bracket.
  if (p.mPlayerChar == Character_Select::kRandomCard) RandomCharPlayer();
  p.mCurrentCharTour = p.mPlayerChar;
  RandomListTournament();
  // The tournament gets its own copy of the difficulty, so a later change of the selected mode
  // doesn't alter this field.
  p.mDiffCurrentTournament = p.mSelectedMode.currDiff.difficulty_id;
  {
    StoreBatch batch(Engine::current().store());
    users->SaveData();
    batch.commit();
  }
  if (CharacterMainManager* displays = sCharactersCamManager()) displays->HideAllCharacterCam();
  ui->NextScreen(ButtonID::world_tournament);
}

void SelectFighter::RefreshAll() {
  for (const Ref<Character_Select>& c : charsSelect)
    if (c) c->Refresh();
}

void SelectFighter::RefreshAllForEnemy() {
  for (const Ref<Character_Select>& c : charsSelect)
    if (c && c != playerSelected) c->Refresh();
}

void SelectFighter::describe(StateWriter& out) const {
  out.writeBool("isEnemyChoose", isEnemyChoose);
  out.writeText("charSelected", charSelected ? charSelected->char_id : "");
  out.writeText("playerSelected", playerSelected ? playerSelected->char_id : "");
  out.beginArray("random_Id_List");
  for (const std::string& s : random_Id_List) out.writeText("", s);
  out.endArray();
  out.beginArray("random_List_Survival");
  for (const std::string& s : random_List_Survival) out.writeText("", s);
  out.endArray();
}

}  // namespace tempest
