/*
 * Turns clicks on the mode screen into a chosen mode and difficulty. FirstStart attaches the
 * listeners once; they lead to UpdateModeInfo or ChangeDifficulty, which copy the chosen record
 * into the profile through WriteProfile and refresh the widgets. selectedMode points into
 * modeInfos, so that vector must not be resized or replaced while a mode is chosen. NextClick
 * decides from the profile's copy alone, not from selectedMode.
 */
#include "modes/SelectMode.h"

#include <cctype>
#include <string>

#include "modes/ScreenCover.h"
#include "platform/core/StateWriter.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace tempest {

SelectMode* CSingleTons::sSelectMode() { return SelectMode::Instance(); }

namespace {

void selectSound() {
  if (SoundManager* sound = CSingleTons::sSoundManager()) sound->OnButtonSelectMode();
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void SelectMode::Start() { FirstStart(); }

void SelectMode::OnShown(const ScreenShown& /*shown*/) {
  CoverScreensBelow(gameObject());
  FirstStart();
  UpdateTopBar();
}

// Start and OnShown both call this, and whichever comes first does the work. Without the started_
// guard, the listeners would be attached twice and a later showing would reset the choice to
// versus.
void SelectMode::FirstStart() {
  if (started_) return;
  started_ = true;
  const Ref<SelectMode> self(this);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    buttons[i]->clickSound = selectSound;
    buttons[i]->onClick.addListener([self, i] {
      if (!self) return;
      self->ButtonStatus(self->buttons[i].get());
      self->UpdateModeInfo(static_cast<Mode>(i));
    });
  }
  if (btnDifficulty) {
    btnDifficulty->clickSound = selectSound;
    btnDifficulty->onClick.addListener([self] {
      if (self) self->ChangeDifficulty();
    });
  }
  if (btnNext) {
    btnNext->clickSound = [] {
      if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
    };
    btnNext->onClick.addListener([self] {
      if (self) self->NextClick();
    });
  }
  // The mark goes to button 0 and the texts to versus, so the two agree only while versus has the
  // value 0.
  ButtonStatus(buttons.empty() ? nullptr : buttons.front().get());
  UpdateModeInfo(Mode::versus);
}

void SelectMode::WriteProfile() {
  if (UserManager* users = sUserManager(); users && selectedMode) users->profiles.mSelectedMode = *selectedMode;
}

// A mode without a record leaves selectedMode null, while the profile and the texts keep their
// former content.
void SelectMode::UpdateModeInfo(Mode mode_id) {
  selectedMode = nullptr;
  for (ModeInfo& m : modeInfos)
    if (m.mode_id == mode_id) selectedMode = &m;
  if (!selectedMode) return;
  WriteProfile();
  if (txtTitle) txtTitle->text = selectedMode->titleMode;
  if (txtDetail) txtDetail->text = selectedMode->detailMode;
  if (mode_id == Mode::training) {
    Training(true);
  } else {
    Training(false);
    UpdateDifficulty();
  }
}

void SelectMode::UpdateDifficulty() {
  if (!selectedMode) return;
  // A reference, so the default taken from the front of the list stays in the mode's own record.
  DifficultyInfo& diff = selectedMode->currDiff;
  if (diff.difficulty_id == Difficulty::none && !selectedMode->difficulties.empty())
    diff = selectedMode->difficulties.front();
  if (diff.rewardType == RewardType::diamond || diff.rewardType == RewardType::zeni) {
    const bool diamond = diff.rewardType == RewardType::diamond;
    if (rewardSpr[0]) rewardSpr[0]->setActive(diamond);
    if (rewardSpr[1]) rewardSpr[1]->setActive(!diamond);
  }
  if (txtDifficulty) txtDifficulty->text = "DIFFICULTY: " + upper(enumName(diff.difficulty_id));
  if (txtValueReward)
    txtValueReward->text = selectedMode->mode_id == Mode::survival ? "x???" : "x" + std::to_string(diff.valueReward);
}

// Steps to the next difficulty and wraps. The id doubles as an index, so the list must be in
// Difficulty value order: with three entries, id 1 gives 2, while id 2 gives 3, which is past the
// end and becomes 0.
void SelectMode::ChangeDifficulty() {
  if (!selectedMode || selectedMode->difficulties.empty()) return;
  const int next = static_cast<int>(selectedMode->currDiff.difficulty_id) + 1;
  currDiff_id = next <= 3 ? next : 0;
  if (static_cast<std::size_t>(currDiff_id) >= selectedMode->difficulties.size()) currDiff_id = 0;
  selectedMode->currDiff = selectedMode->difficulties[static_cast<std::size_t>(currDiff_id)];
  WriteProfile();
  UpdateDifficulty();
}

// The chosen button stops being interactable, so it can't be clicked again. A null argument leaves
// each existing button clickable and no mark shown.
void SelectMode::ButtonStatus(const Button* btn) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Ref<Button>& b = buttons[i];
    if (b) b->interactable = b.get() != btn;
    if (i < chosenMarks.size() && chosenMarks[i]) chosenMarks[i]->setActive(b && b.get() == btn);
  }
}

void SelectMode::Training(bool status) {
  if (imgReward) imgReward->setActive(!status);
  if (txtValueReward) txtValueReward->gameObject().setActive(!status);
  if (btnDifficulty) btnDifficulty->gameObject().setActive(!status);
}

void SelectMode::UpdateTopBar() {
  const UserManager* users = sUserManager();
  if (!users) return;
  if (txtZeni) txtZeni->text = std::to_string(users->profiles.mZeni);
  if (txtDiamond) txtDiamond->text = std::to_string(users->profiles.mDiamond);
}

void SelectMode::NextClick() {
  UIManager* ui = sUIManager();
  UserManager* users = sUserManager();
  if (!ui || !users) return;
  UserInformation& p = users->profiles;
  if (p.mIsTournamentRegisted && p.mSelectedMode.mode_id == Mode::tournament) {
    if (p.mSelectedMode.currDiff.difficulty_id != p.mDiffCurrentTournament) {
      DialogueManager* dialogs = sDialogueManager();
      if (!dialogs) return;
      dialogs->ShowDialogue(DialogueID::dialogue_quitgame,
                            DescriptionInfo{"", "You have change Tournament difficulty!! Do you want to reset Tournament!!"});
      // NextClick returns right after this, so the tournament stays registered until the callback
      // runs. The callback looks the managers up again because it runs later.
      dialogs->CallBack([] {
        UserManager* u = sUserManager();
        if (u) {
          u->profiles.mIsTournamentRegisted = false;
          u->ResetTournamentData();
        }
        if (UIManager* m = sUIManager()) m->NextScreen(ButtonID::selectfighter);
      });
      return;
    }
    // Another mode may have overwritten the two fighters since the tournament was left, so they
    // are restored before its screen opens.
    p.mPlayerChar = p.mCurrentCharTour;
    p.mEnemyChar = p.mCurrentEnemyTour;
    ui->NextScreen(ButtonID::world_tournament);
    return;
  }
  ui->NextScreen(ButtonID::selectfighter);
}

void SelectMode::describe(StateWriter& out) const {
  out.writeText("selectedMode", selectedMode ? enumName(selectedMode->mode_id) : "none");
  out.writeText("difficulty", selectedMode ? enumName(selectedMode->currDiff.difficulty_id) : "none");
  out.writeInt("currDiff_id", currDiff_id);
}

}  // namespace tempest
