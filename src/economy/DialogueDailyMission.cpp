/*
 * Slides the daily-missions panel in and out and fills its rows from the manager's set. Opening
 * refreshes the rows before the slide begins, and the exit button hides the dialog once its slide
 * has ended. A claim made in a row comes back through OnClaimedReward, which saves it and updates
 * both the rows and the home screen's dot.
 */
#include "economy/DialogueDailyMission.h"

#include "economy/Home.h"
#include "platform/tween/TweenSystem.h"
#include "profile/DailyMissionManager.h"
#include "shell/DialogueManager.h"
#include "shell/Ref_GameObjects.h"
#include "shell/SoundManager.h"

namespace tempest {

DialogueDailyMission* CSingleTons::sDialogueDailyMission() { return DialogueDailyMission::Instance(); }

void DialogueDailyMission::Start() {
  if (btnExit)
    btnExit->onClick.addListener([self = Ref<DialogueDailyMission>(this)] {
      if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
      if (!self) return;
      self->Slide(kHiddenY, [self] {
        DialogueManager* dialogs = sDialogueManager();
        // Only this dialog: another may have opened over it meanwhile.
        if (self && dialogs && dialogs->TopDialogue() == &self->gameObject()) dialogs->HideDialogue();
      });
    });
  UpdateListDailyMissions();
}

void DialogueDailyMission::OnEnable() {
  UpdateListDailyMissions();
  const Ref_GameObjects* root = sRefObjects();
  // Until the root reports itself complete the panel stays where it is and does not slide.
  if (!m_base || !root || !root->isComplete) return;
  m_base->setAnchoredPosition({m_base->anchoredPosition().x, kHiddenY});
  Slide(kShownY, {});
}

void DialogueDailyMission::OnDisable() {
  // The slide is ended and the panel put back at its shown height, so an opening that does not
  // slide still finds it in place.
  slide_.kill();
  if (m_base) m_base->setAnchoredPosition({m_base->anchoredPosition().x, kShownY});
  UIDialogue::OnDisable();
}

void DialogueDailyMission::Slide(float y, std::function<void()> then) {
  // An earlier slide is ended first, otherwise two of them would write the same height, for
  // example when exit is pressed during the opening.
  slide_.kill();
  if (!m_base || !TweenSystem::current()) {  // nothing to slide with: there at once
    if (m_base) m_base->setAnchoredPosition({m_base->anchoredPosition().x, y});
    if (then) then();
    return;
  }
  Ref<RectTransform> base = m_base;
  slide_ = tweenFloat([base] { return base ? base->anchoredPosition().y : 0.0f; },
                      [base](float v) {
                        // The x position is read anew at each step, so a sideways move made
                        // meanwhile is kept.
                        if (base) base->setAnchoredPosition({base->anchoredPosition().x, v});
                      },
                      y, kSlideSeconds, base.get());
  if (then) slide_.onComplete(std::move(then));
}

void DialogueDailyMission::UpdateListDailyMissions() {
  DailyMissionManager* missions = sDailyMissionManager();
  DailyMissions* set = missions ? missions->GetDailyMissionsList(dailymission_id) : nullptr;
  for (std::size_t i = 0; i < dailyMissions.size(); ++i) {
    if (!dailyMissions[i]) continue;
    // Rows without a mission are hidden: with 5 rows and 3 missions the last two go off, and with
    // no set all of them do.
    const bool has = set && i < set->infos.size();
    dailyMissions[i]->gameObject().setActive(has);
    if (has) dailyMissions[i]->UpdateDailyMission(set->infos[i]);
  }
}

void DialogueDailyMission::OnClaimedReward(const std::string& missionId) {
  DailyMissionManager* missions = sDailyMissionManager();
  if (!missions) return;
  // Comes before the refresh because missionId may refer to a row's own id, which the refresh
  // assigns again.
  missions->MarkClaimed(missionId);  // saves
  UpdateListDailyMissions();
  if (Home* home = sHome()) home->ShowMissionDot(missions->CheckFinishDailyMission());
}

}  // namespace tempest
