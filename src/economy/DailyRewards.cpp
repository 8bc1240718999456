/*
 * Counts the days on which the page was opened and pays those still owed. Init registers today at
 * most once, using a dated marker in the store, and then derives the received count and the
 * colours from the profile. ClaimReward relies on that count, so Init has to run first, which
 * OnShown takes care of. The number of paid ids in mDailyRewardeds serves as the number of the
 * last paid day.
 */
#include "economy/DailyRewards.h"

#include "platform/app/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "profile/KeepAside.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace tempest {

namespace {
KeyValueStore* store() { return Engine::current().store(); }
std::string registeredKey() { return std::string(DailyRewards::kRegisteredKey) + Engine::current().clock().dateText(); }
std::string rewardKey() {
  return std::string(DailyRewards::kRewardKey) + std::to_string(Engine::current().clock().dayOfYear());
}
}  // namespace

bool DailyRewards::HasMarker(const std::string& key, const std::string& value) {
  // A missing key, or no store at all, is the one case that reports false.
  KeyValueStore* kv = store();
  if (!kv || !kv->hasKey(key)) return false;
  if (kv->getString(key) == value) return true;
  // The order matters: the foreign value is overwritten only after KeepAside has succeeded, and
  // the flush follows only when the marker was written too.
  if (KeepAside(*kv, key) && kv->setString(key, value)) kv->flush();
  return true;
}

void DailyRewards::Start() {
  if (btnClaim)
    btnClaim->onClick.addListener([self = Ref<DailyRewards>(this)] {
      if (!self) return;
      if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
      // The claim is finished before the page is left, and leaving happens even when nothing was
      // due.
      self->ClaimReward();
      if (UIManager* ui = sUIManager()) {
        ui->BackToPrevious();
        ui->NextScreen(ButtonID::home);
      }
    });
}

void DailyRewards::OnShown(const ScreenShown&) { Init(); }

void DailyRewards::Init() {
  UserManager* users = sUserManager();
  if (!users) return;
  UserInformation& p = users->profiles;
  const std::string key = registeredKey();
  if (!HasMarker(key, kRegisteredKey)) {
    StoreBatch batch(store());  // the day and its count together
    p.mDailyRegisted += 1;
    if (KeyValueStore* kv = store()) kv->setString(key, kRegisteredKey);
    users->SaveData();
  }
  dailyRewardReceivedCount = static_cast<std::int32_t>(p.mDailyRewardeds.size());
  for (std::size_t i = 0; i < txtDayArrays.size(); ++i) {
    if (!txtDayArrays[i]) continue;
    const auto day = static_cast<std::int32_t>(i + 1);
    // With 3 days registered and 1 received, days 2 and 3 get the due colour, while day 1 and days
    // 4 onwards keep the label colour.
    txtDayArrays[i]->color = (day <= p.mDailyRegisted && dailyRewardReceivedCount < day) ? dueColor : labelColor;
  }
  for (std::size_t j = 0; j < bg_claimed_List.size(); ++j)
    if (bg_claimed_List[j]) bg_claimed_List[j]->setActive(static_cast<std::int32_t>(j) < dailyRewardReceivedCount);
}

void DailyRewards::ClaimReward() {
  UserManager* users = sUserManager();
  if (!users) return;
  UserInformation& p = users->profiles;
  std::string text = "Your daily reward:";
  {
    StoreBatch batch(store());  // every payment, the paid ids and the marker: one commit
    for (std::int32_t d = 1; d <= p.mDailyRegisted; ++d) {
      // The received count stays fixed during the loop although ids are being appended. With 4
      // registered and 2 received, days 3 and 4 are paid.
      if (dailyRewardReceivedCount >= d) continue;
      const DailyReward* r = nullptr;
      // The search does not stop at a match, so if two table rows share an id the later one is
      // used.
      for (const DailyReward& e : dailyRewards)
        if (e.id == std::to_string(d)) r = &e;
      if (!r) continue;  // beyond the table: neither paid nor listed
      switch (r->rewardType) {
        case RewardType::zeni:
          p.UpdateZeni(r->quantity);
          text += " " + std::to_string(r->quantity) + " Zeni!!!";
          break;
        case RewardType::diamond:
          p.UpdateDiamond(r->quantity);
          text += " " + std::to_string(r->quantity) + " Diamond!!!";
          break;
        case RewardType::character:
          // The fighter is fixed by kCharacter; the row's quantity plays no part.
          p.mOwnedHero.AddNewCharacter(kCharacter);
          text += "  NIMREL!!!";
          break;
        // A row without a payable type adds nothing to the text, but its id is still recorded
        // below, so the day counts as received.
        default:
          break;
      }
      p.mDailyRewardeds.push_back(r->id);
    }
    // Brought up to date from the paid ids, so a second press finds these days settled and pays
    // nothing for them.
    dailyRewardReceivedCount = static_cast<std::int32_t>(p.mDailyRewardeds.size());
    if (KeyValueStore* kv = store()) kv->setString(rewardKey(), kRewardKey);
    users->SaveData();
  }
  if (DialogueManager* dialogs = sDialogueManager()) dialogs->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo("", text));
}

}  // namespace tempest
