/*
 * Runs a four-fighter knockout bracket that lives in the profile. OnShown starts one from the
 * semifinal list or, when one is registered, redraws it through Init; PlayerMatchOver takes the
 * result of the player's match and moves the bracket on by one stage. The stage is read from the
 * lists: an empty final means the semifinals are open, and a filled final with an empty winner
 * means the final is open. The lists hold names in slot order and the groups hold pairings and
 * results, so both must change together. ShowSumary closes Init and both settling steps by setting
 * the buttons and saving.
 */
#include "modes/WorldTournament.h"

#include <algorithm>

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

WorldTournament* CSingleTons::sWorldTournament() { return WorldTournament::Instance(); }

namespace {

// Both ends are included. RepairBracket casts each number between them to CharacterIDs, so the ids
// in this range must stay without gaps.
constexpr int kFirstFighter = 1, kLastFighter = 15;

template <class W>
void setShown(const Ref<W>& widget, bool shown) {
  if (widget) widget->gameObject().setActive(shown);
}

bool contains(const MatchInRound& m, const std::string& name) {
  return std::any_of(m.characters.begin(), m.characters.end(),
                     [&](const CharacterInformation& c) { return c.Name == name; });
}

// Gives the first position of the name, or -1 when it is not in the list.
int indexOf(const std::vector<std::string>& names, const std::string& name) {
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

KeyValueStore* liveStore() { return Engine::exists() ? Engine::current().store() : nullptr; }

}  // namespace

// A name must parse and also lie in the fighter range, so an enumerator outside 1 to 15 is refused
// although it parses.
bool WorldTournament::KnownFighter(const std::string& name) {
  const auto id = parseEnum<CharacterIDs>(name);
  return id && static_cast<int>(*id) >= kFirstFighter && static_cast<int>(*id) <= kLastFighter;
}

UserInformation* WorldTournament::Profile() const {
  UserManager* users = sUserManager();
  return users ? &users->profiles : nullptr;
}

bool WorldTournament::SaveProfile() {
  UserManager* users = sUserManager();
  return users && users->SaveData();
}

// An empty name is never the player's, so an undecided winner can't count as his victory even
// while mPlayerChar is empty too.
bool WorldTournament::IsPlayer(const std::string& name) const {
  const UserInformation* p = Profile();
  return p && !name.empty() && name == p->mPlayerChar;
}

// Each portrait is made once and kept by name. An unknown name, or a call before makePortrait is
// set, gives null without storing it, so a later call can still succeed.
TexturePtr WorldTournament::PortraitOf(const std::string& name) {
  for (const auto& [known, picture] : portraits_)
    if (known == name) return picture;
  if (!makePortrait || !KnownFighter(name)) return nullptr;  // an empty picture
  TexturePtr picture = makePortrait(name);
  portraits_.emplace_back(name, picture);
  return picture;
}

// --- lifecycle ---

void WorldTournament::Start() {
  const Ref<WorldTournament> self(this);
  // Binds one button to a member function and, when given, to a sound. A null sound leaves the
  // button's clickSound as it is, and a null button is skipped.
  auto attach = [&](const Ref<Button>& b, void (WorldTournament::*action)(), void (SoundManager::*sound)()) {
    if (!b) return;
    if (sound)
      b->clickSound = [sound] {
        if (SoundManager* s = sSoundManager()) (s->*sound)();
      };
    b->onClick.addListener([self, action] {
      if (self) (self.get()->*action)();
    });
  };
  attach(btnFight, &WorldTournament::FightClick, &SoundManager::OnButtonFight);
  attach(btnClaim, &WorldTournament::ClaimClick, nullptr);  // the default click sound
  attach(btnQuit, &WorldTournament::QuitClick, &SoundManager::OnButtonBack);
  attach(btnBack, &WorldTournament::BackClick, &SoundManager::OnButtonBack);
}

void WorldTournament::OnShown(const ScreenShown& /*shown*/) {
  const Ref_GameObjects* root = sRefObjects();
  UserInformation* p = Profile();
  if (!root || !root->isComplete || !p) return;
  ShowReward();
  if (p->mIsTournamentRegisted) {
    Init();
    return;
  }
  // A new tournament: fighter selection has just filled the semifinal list.
  if (p->semifinal.size() != 4 || !KnownFighter(p->semifinal[0])) {
    // Only the list's size and its first name stop a new tournament: slot 0 is the player's, while
    // unknown opponents are replaced by RepairBracket below.
    Log::warning("WorldTournament: no bracket to start (the semifinal list has " +
                 std::to_string(p->semifinal.size()) + " fighters); join from fighter selection");
    ResetAll();
    setShown(btnQuit, false);
    setShown(btnFight, false);
    setShown(btnClaim, false);
    setShown(btnBack, true);
    return;
  }
  // Must come before the lists are cleared below, because ResetAll hides the final and winner
  // pictures only while final and winner are filled.
  ResetAll();
  setShown(btnQuit, false);
  setShown(btnFight, true);
  setShown(btnClaim, false);
  setShown(btnBack, true);
  go_On = true;
  // ShowSemiFinal finds the player's slot and his opponent by this name, so it has to be set
  // first.
  p->mPlayerChar = p->semifinal[0];
  StoreBatch batch(liveStore());
  // The matches are not drawn yet, so only the names are checked. On false the tournament has been
  // ended and the buttons are already set.
  if (!RepairBracket(false)) return;
  p->final.clear();
  p->winner.clear();
  p->groupFinal.clear();
  ShowSemiFinal();
  // Set only once the bracket is complete, so the save below holds one that Init can pick up at
  // the next showing.
  p->mIsTournamentRegisted = true;
  SaveProfile();
}

// Settles the stage that is open: the semifinals while final is empty, else the final while winner
// is empty. With a winner already known, no result is added.
void WorldTournament::PlayerMatchOver(std::int32_t playerWin) {
  UserInformation* p = Profile();
  if (!p || !p->mIsTournamentRegisted) {
    Log::warning("WorldTournament: a tournament match ended with no tournament registered; nothing to settle");
    return;
  }
  StoreBatch batch(liveStore());  // the whole step is one commit
  // The results are matched to the player by name, so his name is taken again from slot 0 in case
  // mPlayerChar has changed.
  if (!p->semifinal.empty()) p->mPlayerChar = p->semifinal[0];
  if (p->final.empty()) ShowFinal(playerWin);
  else if (p->winner.empty()) ShowChampionWinner(playerWin);
}

// --- the bracket ---

void WorldTournament::ShowSemiFinal() {
  UserInformation* p = Profile();
  if (!p) return;
  // Neighbouring slots meet: a list of P, A, B, C gives the matches P against A and B against C,
  // with all counts at zero.
  p->groupSemiFinal.clear();
  for (std::size_t i = 0; i + 1 < p->semifinal.size(); i += 2)
    p->groupSemiFinal.emplace_back(CharacterInformation(p->semifinal[i], 0, 0),
                                   CharacterInformation(p->semifinal[i + 1], 0, 0));
  SetEnemyKnockOutRound(p->groupSemiFinal);
  SetInfo(p->semifinal, semifinal);
}

// The order matters: results give the winners, winners give the final, and the final tells whether
// the player is still in. If P loses to A and B beats C, the final is A against B, go_On becomes
// false, and ShowSumary decides that final itself.
void WorldTournament::ShowFinal(std::int32_t playerWin) {
  UserInformation* p = Profile();
  if (!p) return;
  GenerateResultFromGroup(p->groupSemiFinal, playerWin);
  GenerateFinal();
  SetRound(p->groupFinal, p->final);
  CheckGoOnNextRound(p->groupFinal);
  SetEnemyKnockOutRound(p->groupFinal);
  ShowFinalInfo();
  ShowSumary();
}

void WorldTournament::ShowChampionWinner(std::int32_t playerWin) {
  UserInformation* p = Profile();
  if (!p) return;
  // Has to run before SetWinnerChampion, which reads the winner that this call stores in the
  // final's match.
  GenerateResultFromGroup(p->groupFinal, playerWin);
  SetWinnerChampion();
  ShowWinnerChampionInfo();
  ShowSumary();
}

void WorldTournament::Init() {
  UserInformation* p = Profile();
  if (!p) return;
  StoreBatch batch(liveStore());
  ResetAll();
  if (!RepairBracket(true)) return;
  // The player's fighter and his current opponent, as the stage reached says.
  p->mPlayerChar = p->semifinal[0];
  // Tested after RepairBracket, which may have emptied final and sent the bracket back to the
  // semifinals.
  if (p->final.empty()) {
    SetEnemyKnockOutRound(p->groupSemiFinal);
    ShowSemiFinalInfo();
  } else {
    CheckGoOnNextRound(p->groupFinal);
    SetEnemyKnockOutRound(p->groupFinal);
    // ShowFinalInfo also marks the losers on the semifinal slots, so those slots are filled first.
    ShowSemiFinalInfo();
    ShowFinalInfo();
    if (!p->winner.empty()) ShowWinnerChampionInfo();
  }
  ShowSumary();
}

// Makes the bracket playable or ends the tournament. Pass false for drawn when no matches exist
// yet, so their shape is not checked. After a false return the caller must stop. Replaced names
// are saved here only when the semifinals are redrawn; otherwise the caller's own save stores
// them.
bool WorldTournament::RepairBracket(bool drawn) {
  UserInformation* p = Profile();
  if (!p) return false;
  if (p->semifinal.size() == 4 && !KnownFighter(p->semifinal[0]) && KnownFighter(p->mCurrentCharTour)) {
    Log::warning("WorldTournament: the bracket names an unknown fighter \"" + p->semifinal[0] +
                 "\" for the player; the tournament's fighter " + p->mCurrentCharTour + " takes its place");
    // A copy, because the loop overwrites slot 0 on its first pass and the comparison still needs
    // the old name.
    const std::string unknown = p->semifinal[0];
    for (std::string& n : p->semifinal)
      if (n == unknown) n = p->mCurrentCharTour;
  }
  if (p->semifinal.size() != 4 || !KnownFighter(p->semifinal[0])) {
    Log::warning("WorldTournament: the saved bracket cannot be played (" + std::to_string(p->semifinal.size()) +
                 " fighters, the player's " + (p->semifinal.empty() ? std::string("missing") : "\"" + p->semifinal[0] + "\"") +
                 "); the tournament is ended and a new one can be joined");
    EndTournament();
    setShown(btnQuit, false);
    setShown(btnFight, false);
    setShown(btnClaim, false);
    setShown(btnBack, true);
    return false;
  }
  // Unknown opponents: each is replaced, wherever it is named, by a fighter that is
  // not in the bracket.
  for (std::size_t i = 1; i < p->semifinal.size(); ++i) {
    const std::string unknown = p->semifinal[i];
    if (KnownFighter(unknown)) continue;
    std::string stand;
    // Takes the lowest id whose name is not in the semifinal list: with ids 1 and 2 in the bracket
    // and 3 absent, it takes 3. Four slots can't use up fifteen fighters, so one is found.
    for (int id = kFirstFighter; id <= kLastFighter && stand.empty(); ++id) {
      std::string name(enumName(static_cast<CharacterIDs>(id)));
      if (indexOf(p->semifinal, name) < 0) stand = std::move(name);
    }
    Log::warning("WorldTournament: the bracket names an unknown fighter \"" + unknown + "\"; " + stand +
                 " takes its place");
    auto rename = [&](std::string& n) {
      if (n == unknown) n = stand;
    };
    // A record names its fighter and also each past opponent, so both places are renamed.
    auto renameRecord = [&](CharacterInformation& c) {
      rename(c.Name);
      for (MatchInfo& m : c.matchInfos) rename(m.enemyName);
    };
    for (std::string& n : p->semifinal) rename(n);
    for (std::string& n : p->final) rename(n);
    rename(p->winner);
    rename(p->mEnemyChar);
    rename(p->mCurrentEnemyTour);
    for (auto* group : {&p->groupSemiFinal, &p->groupFinal})
      for (MatchInRound& m : *group) {
        // winners is a separate copy of one of the two records, so renaming the characters alone
        // would leave the old name here, and a final built from it would bring that name back.
        renameRecord(m.winners);
        for (CharacterInformation& c : m.characters) renameRecord(c);
      }
  }
  if (!drawn) return true;
  // Matches that do not fit the lists (an old or edited save): the semifinals are
  // drawn again from the same four fighters.
  auto wellFormed = [](const std::vector<MatchInRound>& group, std::size_t matches) {
    return group.size() == matches && std::all_of(group.begin(), group.end(), [](const MatchInRound& m) {
             return m.characters.size() == 2;
           });
  };
  const bool semifinalsFit = wellFormed(p->groupSemiFinal, 2);
  // Before the final is drawn, its matches and the winner must be empty; afterwards there must be
  // two names and one match of two. Only these shapes are compared, not the names inside.
  const bool finalFits = p->final.empty() ? p->groupFinal.empty() && p->winner.empty()
                                          : p->final.size() == 2 && wellFormed(p->groupFinal, 1);
  if (!semifinalsFit || !finalFits) {
    Log::warning("WorldTournament: the saved matches do not fit the bracket; the semifinals are drawn again");
    p->final.clear();
    p->winner.clear();
    p->groupFinal.clear();
    // The player is back in the semifinals after the redraw, whatever stage had been reached.
    go_On = true;
    ShowSemiFinal();
    SaveProfile();
  }
  return true;
}

void WorldTournament::GenerateResult(CharacterInformation& A, CharacterInformation& B) {
  // The draw gives 0 or 1 with equal chance, so neither side is favoured.
  const bool aWins = Engine::current().random().range(0, 2) == 1;
  CharacterInformation& w = aWins ? A : B;
  CharacterInformation& l = aWins ? B : A;
  // Appended in the order A, then B.
  A.matchInfos.emplace_back(B.Name, aWins ? 1 : -1);
  B.matchInfos.emplace_back(A.Name, aWins ? -1 : 1);
  UpdateResultAB(w, l);
}

void WorldTournament::ResultMatchPvsE(CharacterInformation& P, CharacterInformation& E, std::int32_t playerWin) {
  // Only 1 is a win; any other value, zero included, puts the player out.
  const bool pWins = playerWin == 1;
  P.matchInfos.emplace_back(E.Name, pWins ? 1 : -1);
  E.matchInfos.emplace_back(P.Name, pWins ? -1 : 1);
  UpdateResultAB(pWins ? P : E, pWins ? E : P);
}

void WorldTournament::UpdateResultAB(CharacterInformation& winnerInfo, CharacterInformation& loser) {
  winnerInfo.TotalWin += 1;
  loser.TotalLose += 1;
}

// Reads just the first fighter's latest result, so that result must be appended beforehand; with
// no result at all the second fighter is taken. The winner's record is copied whole: if A beats B,
// winners is A with one win and that match in its history.
void WorldTournament::GenerateResultFromAB(MatchInRound& m) {
  if (m.characters.size() < 2) return;
  const CharacterInformation& a = m.characters[0];
  const bool aWon = !a.matchInfos.empty() && a.matchInfos.back().result == 1;
  m.winners = aWon ? m.characters[0] : m.characters[1];
}

// The player's match takes the result that was really fought, and the others are drawn at random.
// Each call appends results, so a group must be settled only once; the stage test in
// PlayerMatchOver sees to that.
void WorldTournament::GenerateResultFromGroup(std::vector<MatchInRound>& result, std::int32_t playerWin) {
  const UserInformation* p = Profile();
  for (MatchInRound& m : result) {
    if (m.characters.size() < 2) continue;
    if (p && contains(m, p->mPlayerChar)) {
      // The player may stand on either side of the match, so his record is picked by name before
      // it is passed as P.
      const bool firstIsPlayer = m.characters[0].Name == p->mPlayerChar;
      ResultMatchPvsE(m.characters[firstIsPlayer ? 0 : 1], m.characters[firstIsPlayer ? 1 : 0], playerWin);
    } else {
      GenerateResult(m.characters[0], m.characters[1]);
    }
    GenerateResultFromAB(m);
  }
}

void WorldTournament::GenerateResultAuto(std::vector<MatchInRound>& result) {
  for (MatchInRound& m : result) {
    if (m.characters.size() < 2) continue;
    GenerateResult(m.characters[0], m.characters[1]);
    GenerateResultFromAB(m);
  }
}

void WorldTournament::GenerateRoundFromAB(const std::vector<MatchInRound>& matches, std::vector<MatchInRound>& result) {
  // Winners of neighbouring matches meet, so two semifinals give one final. New matches are
  // appended, which is why GenerateFinal clears the group first.
  for (std::size_t i = 0; i + 1 < matches.size(); i += 2) result.emplace_back(matches[i].winners, matches[i + 1].winners);
}

void WorldTournament::GenerateFinal() {
  UserInformation* p = Profile();
  if (!p) return;
  p->groupFinal.clear();
  GenerateRoundFromAB(p->groupSemiFinal, p->groupFinal);
}

void WorldTournament::SetRound(const std::vector<MatchInRound>& groupRound, std::vector<std::string>& lstStrRound) {
  // Names are appended without clearing. PlayerMatchOver calls ShowFinal only while final is
  // empty, so the list ends up with just the two finalists.
  for (const MatchInRound& m : groupRound)
    for (const CharacterInformation& c : m.characters) lstStrRound.push_back(c.Name);
  SaveProfile();
}

void WorldTournament::SetEnemyKnockOutRound(const std::vector<MatchInRound>& result) {
  UserInformation* p = Profile();
  if (!p) return;
  for (const MatchInRound& m : result) {
    if (m.characters.size() < 2 || !contains(m, p->mPlayerChar)) continue;
    // Both fields are written: mEnemyChar is the current opponent, and mCurrentEnemyTour lets the
    // mode screen restore him after another mode has changed it. When the player is in none of the
    // matches, both keep their values.
    p->mEnemyChar = m.characters[0].Name == p->mPlayerChar ? m.characters[1].Name : m.characters[0].Name;
    p->mCurrentEnemyTour = p->mEnemyChar;
    return;
  }
}

void WorldTournament::CheckGoOnNextRound(const std::vector<MatchInRound>& result) {
  const UserInformation* p = Profile();
  go_On = p && std::any_of(result.begin(), result.end(), [&](const MatchInRound& m) { return contains(m, p->mPlayerChar); });
}

void WorldTournament::SetWinnerChampion() {
  UserInformation* p = Profile();
  if (!p) return;
  if (p->groupFinal.empty()) {
    Log::error("WorldTournament: no final has been drawn; the champion stays unknown");
    return;
  }
  p->winner = p->groupFinal[0].winners.Name;
}

// --- what is shown ---

void WorldTournament::SetInfo(const std::vector<std::string>& characters,
                              const std::vector<Ref<CharacterTournament>>& lstImg) {
  const UserInformation* p = Profile();
  // With no player in the list this is -1, which equals no slot index, so each slot gets the enemy
  // background.
  const int player = p ? indexOf(characters, p->mPlayerChar) : -1;
  for (std::size_t i = 0; i < lstImg.size(); ++i) {
    CharacterTournament* slot = lstImg[i].get();
    if (!slot) continue;
    slot->gameObject().setActive(true);
    if (static_cast<int>(i) == player) slot->ChangBGPlayer();
    else slot->ChangeBGEnemy();
    // A slot beyond the end of the list is still shown, but without a portrait.
    slot->SetPortrait(i < characters.size() ? PortraitOf(characters[i]) : nullptr);
  }
}

void WorldTournament::SetImgLoser(const std::vector<MatchInRound>& matches, const std::vector<std::string>& names,
                                  const std::vector<Ref<CharacterTournament>>& lstImg) {
  for (const MatchInRound& m : matches)
    for (const CharacterInformation& c : m.characters) {
      // Finalists are copies of semifinal winners and enter with no losses, so after the final
      // only its loser is marked on the final slots.
      if (c.TotalLose <= 0) continue;
      const int at = indexOf(names, c.Name);
      if (at >= 0 && static_cast<std::size_t>(at) < lstImg.size() && lstImg[static_cast<std::size_t>(at)])
        lstImg[static_cast<std::size_t>(at)]->ShowLoser();
    }
}

void WorldTournament::SetInfoWinner() {
  const UserInformation* p = Profile();
  if (!winner || !p) return;
  winner->gameObject().setActive(true);
  if (IsPlayer(p->winner)) winner->ChangBGPlayer();
  else winner->ChangeBGEnemy();
  winner->SetPortrait(PortraitOf(p->winner));
}

void WorldTournament::ShowSemiFinalInfo() {
  if (const UserInformation* p = Profile()) SetInfo(p->semifinal, semifinal);
}

void WorldTournament::ShowFinalInfo() {
  const UserInformation* p = Profile();
  if (!p) return;
  SetInfo(p->final, final);
  // The semifinal losers are known once a final exists, so they are marked here and not in
  // ShowSemiFinalInfo.
  SetImgLoser(p->groupSemiFinal, p->semifinal, semifinal);
}

void WorldTournament::ShowWinnerChampionInfo() {
  const UserInformation* p = Profile();
  if (!p) return;
  SetInfoWinner();
  SetImgLoser(p->groupFinal, p->final, final);
}

void WorldTournament::ShowSumary() {
  UserInformation* p = Profile();
  if (!p) return;
  // An empty winner is required so that a stored champion is not drawn a second time when Init
  // shows the screen again.
  if (p->winner.empty() && !go_On) {
    // The player is out: the final is decided at once.
    GenerateResultAuto(p->groupFinal);
    SetWinnerChampion();
    ShowWinnerChampionInfo();
  }
  // The buttons follow three states: fight and back while the player is still in, claim alone when
  // he is champion, quit alone when he is out.
  const bool decided = !p->winner.empty();
  const bool champion = decided && IsPlayer(p->winner);
  const bool playsOn = !decided && go_On;
  setShown(btnQuit, !playsOn && !champion);
  setShown(btnFight, playsOn);
  setShown(btnClaim, champion);
  setShown(btnBack, playsOn);
  // Also stores what the callers have changed in the profile before reaching this point, such as
  // opponents, results and repaired names.
  SaveProfile();
}

// The final and winner pictures are reset only while their lists are filled, so call this before
// clearing those lists.
void WorldTournament::ResetAll() {
  const UserInformation* p = Profile();
  RefreshImage(semifinal);
  if (p && !p->final.empty()) RefreshImage(final);
  if (p && !p->winner.empty()) RefreshImageWinner();
}

void WorldTournament::RefreshImage(const std::vector<Ref<CharacterTournament>>& lstImg) {
  for (const Ref<CharacterTournament>& slot : lstImg) {
    if (!slot) continue;
    slot->ResetBG();
    slot->gameObject().setActive(false);
  }
}

void WorldTournament::RefreshImageWinner() {
  if (!winner) return;
  winner->ResetBG();
  winner->gameObject().setActive(false);
}

void WorldTournament::ShowReward() {
  const UserInformation* p = Profile();
  if (!p) return;
  const DifficultyInfo& diff = p->mSelectedMode.currDiff;
  // Icon 0 is for diamonds and icon 1 for zeni. For zeni, index 0 compares true with false and is
  // hidden, while index 1 compares false with false and is shown. Other reward types leave both
  // icons as they are.
  if (diff.rewardType == RewardType::diamond || diff.rewardType == RewardType::zeni)
    for (std::size_t i = 0; i < rewardSpr.size(); ++i)
      if (rewardSpr[i]) rewardSpr[i]->setActive((i == 0) == (diff.rewardType == RewardType::diamond));
  if (txtQuantityReward) txtQuantityReward->text = std::to_string(diff.valueReward);
}

// Adds the reward to the profile in memory and prepares the message that ClaimClick shows. It does
// not save by itself.
void WorldTournament::GetReward() {
  UserInformation* p = Profile();
  if (!p) return;
  const DifficultyInfo& diff = p->mSelectedMode.currDiff;
  const std::string amount = std::to_string(diff.valueReward);
  if (diff.rewardType == RewardType::diamond) {
    p->UpdateDiamond(diff.valueReward);
    rewardStr = "You have won " + amount + " Diamond from World Tournament";
  } else if (diff.rewardType == RewardType::zeni) {
    p->UpdateZeni(diff.valueReward);
    rewardStr = "You have won " + amount + " Zeni from World Tournament";
  } else {
    Log::warning("WorldTournament: the reward type " + std::string(enumName(diff.rewardType)) + " pays nothing");
  }
}

void WorldTournament::EndTournament() {
  ResetAll();  // while the lists still describe the old bracket
  UserManager* users = sUserManager();
  if (!users) return;
  users->profiles.mIsTournamentRegisted = false;
  users->ResetTournamentData();
}

// --- buttons ---

void WorldTournament::FightClick() {
  if (UIManager* ui = sUIManager()) ui->LoadGameScene();
}

void WorldTournament::ClaimClick() {
  UserInformation* p = Profile();
  // Tested before anything is paid, so a click pays nothing unless the stored winner is the
  // player.
  if (!p || !IsPlayer(p->winner)) return;
  DialogueManager* dialogs = sDialogueManager();
  {
    // The braces end the batch before any dialog opens or the screen changes, so payment and
    // ending don't wait for the player's answer.
    StoreBatch batch(liveStore());  // paid and ended together
    GetReward();
    EndTournament();
  }
  UIManager* ui = sUIManager();
  // Looks the manager up when it runs, since the claim dialog may call it long after this method
  // has returned.
  auto back = [] {
    if (UIManager* u = sUIManager()) u->BackToPrevious();
  };
  if (dialogs && dialogs->FindDialogue(DialogueID::dialogue_claimreward)) {
    dialogs->CallBack(back);
    dialogs->ShowDialogue(DialogueID::dialogue_claimreward, DescriptionInfo{"", rewardStr});
  } else {
    // Without the claim dialog the message is a plain one and the screen goes at once.
    if (dialogs) dialogs->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo{"", rewardStr});
    if (ui) back();
  }
}

void WorldTournament::QuitClick() {
  // Quitting gives the tournament up for good, while BackClick leaves it registered so that it can
  // be resumed.
  EndTournament();
  if (UIManager* ui = sUIManager()) ui->BackToPrevious();
}

void WorldTournament::BackClick() {
  // The tournament stays registered. Back to the mode screen: down the stack when it
  // is there, else on top.
  UIManager* ui = sUIManager();
  if (!ui) return;
  const GameObject* mode = ui->FindScreen(ButtonID::selectmode);
  const auto& stack = ui->screensQueue.mList;
  // Checked before any screen is popped, because without the mode screen in the stack the loop
  // below would go on until one screen is left. With the mode screen, fighter selection and this
  // screen on top of each other, it pops two and stops.
  const bool below = mode && std::any_of(stack.begin(), stack.end(), [&](const Ref<GameObject>& s) { return s.get() == mode; });
  if (!below) {
    ui->NextScreen(ButtonID::selectmode);
    return;
  }
  while (ui->screensQueue.size() > 1 && ui->screensQueue.mList.back().get() != mode) ui->BackToPrevious();
}

void WorldTournament::describe(StateWriter& out) const {
  out.writeBool("go_On", go_On);
  out.writeText("rewardStr", rewardStr);
}

}  // namespace tempest
