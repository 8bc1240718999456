/*
 * Runs one spin from button press to payment. TurnWheel chooses between a free and a paid spin,
 * and TurnWheelAction draws the sector, fixes the final angle and takes the charge. Update then
 * turns the wheel by elapsed time; at rest it finds the sector again from the angle alone, and
 * either gives the fighter, opens the doubling offer or pays at once. _isStarted blocks a second
 * spin meanwhile, and awardPending_ carries the unpaid award from the stop to GiveAwardByAngle.
 * Balance changes are shown by a count in the top bar, started by StartCount.
 */
#include "economy/LuckySpin.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "economy/CurrencyCount.h"
#include "economy/Home.h"
#include "platform/app/Engine.h"
#include "platform/core/StateWriter.h"
#include "platform/log/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/time/Time.h"
#include "profile/DailyMissionManager.h"
#include "profile/UserManager.h"
#include "services/Rewarded_Ad_Ref.h"
#include "shell/DialogueManager.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace tempest {

LuckySpin* CSingleTons::sLuckySpin() { return LuckySpin::Instance(); }

namespace {

constexpr const char* kOffline = "Dont have internet connection! Please try later!";

Ticks now() { return Engine::current().clock().now(); }
KeyValueStore* store() { return Engine::current().store(); }

void showOk(const std::string& text) {
  if (DialogueManager* dialogs = CSingleTons::sDialogueManager())
    dialogs->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo("", text));
}

void clickSound() {
  if (SoundManager* sound = CSingleTons::sSoundManager()) sound->OnButtonClick();
}

std::string awardName(RewardType type) { return type == RewardType::diamond ? "Diamond" : "Zeni"; }

}  // namespace

void LuckySpin::Awake() { FillSectorAngles(); }

void LuckySpin::FillSectorAngles() {
  for (int i = 0; i < 8; ++i) _sectorsAngles[static_cast<std::size_t>(i)] = 45.0f * static_cast<float>(i + 1);
}

void LuckySpin::Start() {
  // A second call would add the button listeners and the message handler again, and one press
  // would then act twice.
  if (ready_) return;
  ready_ = true;
  if (btnSpin) {
    btnSpin->clickSound = [] { clickSound(); };
    btnSpin->onClick.addListener([self = Ref<LuckySpin>(this)] {
      if (self) self->TurnWheel();
    });
  }
  if (btnWatchAdsFreeSpin) {
    btnWatchAdsFreeSpin->clickSound = [] { clickSound(); };
    btnWatchAdsFreeSpin->onClick.addListener([self = Ref<LuckySpin>(this)] {
      if (!self) return;
      const UIManager* ui = sUIManager();
      if (ui && ui->internetConnected) self->CallRewardedAd();
      else showOk(kOffline);
    });
  }
  onMessage("VideoWatches", [this](const MessageArgs&) { VideoWatches(); });
  freeSpin.Load(store(), now());
  ShowFreeSpin(freeSpin.flag);
}

void LuckySpin::OnEnable() {
  // The stored moment may have changed while the page was hidden (the home screen's
  // reset, another run): read it again each time the page is shown.
  if (ready_ && !_isStarted) {
    freeSpin.Load(store(), now());
    ShowFreeSpin(freeSpin.flag);
  }
  // Start makes a new timer at each enabling, since OnDisable released the last one.
  ShowTimeRemaining();
  if (Home* home = sHome()) home->SetCovered(true);
}

void LuckySpin::OnDisable() {
  Stop();
  if (Home* home = sHome()) home->SetCovered(false);
}

void LuckySpin::OnShown(const ScreenShown&) { UpdateTopBar(); }

void LuckySpin::UpdateTopBar() {
  const UserManager* users = sUserManager();
  if (!users) return;
  prevGlimmorb = users->profiles.mZeni;
  prevDiamond = users->profiles.mDiamond;
  // A negative start means that no count is running; the balances just read become the starting
  // point of the next one.
  countStarted_ = -1;
  if (txtGlimmorb) txtGlimmorb->text = std::to_string(prevGlimmorb);
  if (txtDiamond) txtDiamond->text = std::to_string(prevDiamond);
}

void LuckySpin::StartCount() { countStarted_ = Time::time(); }

// Shows a figure between the remembered balances and the profile's, depending on the time since
// StartCount. The remembered ones stay unchanged until the count ends, when UpdateTopBar writes
// the exact balances and stops it.
void LuckySpin::UpdateInfo() {
  const UserManager* users = sUserManager();
  if (!users || countStarted_ < 0) return;
  const double elapsed = Time::time() - countStarted_;
  const std::int64_t zeni = CurrencyCount::shown(prevGlimmorb, users->profiles.mZeni, elapsed);
  const std::int64_t diamonds = CurrencyCount::shown(prevDiamond, users->profiles.mDiamond, elapsed);
  if (txtGlimmorb) txtGlimmorb->text = std::to_string(zeni);
  if (txtDiamond) txtDiamond->text = std::to_string(diamonds);
  if (elapsed >= CurrencyCount::kDuration) UpdateTopBar();
}

bool LuckySpin::IsFreeSpin() const { return freeSpin.IsFreeSpin(now()); }

void LuckySpin::ShowFreeSpin(bool status) {
  if (free_spin) free_spin->setActive(status);
  if (spin_now) spin_now->setActive(!status);
  if (txtTimeFreeSpin) txtTimeFreeSpin->gameObject().setActive(!status);
}

void LuckySpin::UpdateRemaining() { freeSpin.UpdateRemaining(now()); }

void LuckySpin::ShowTimeRemaining() { freeSpin.Start(now()); }

void LuckySpin::Stop() { freeSpin.Stop(); }

void LuckySpin::FreeSpinClick() {
  freeSpin.Reset(store(), now());
  ShowFreeSpin(false);
  // Home has a FreeSpinTimer of its own, which would go on showing the spin as free until its next
  // Load.
  if (Home* home = sHome()) home->ResetTimerFree();
}

void LuckySpin::Update() {
  freeSpin.Publish(now());
  if (!freeSpin.flag) {
    if (txtTimeFreeSpin) txtTimeFreeSpin->text = "Free on " + freeSpin.remaining();
    if (IsFreeSpin()) {
      ShowFreeSpin(true);
      freeSpin.flag = true;
      // The button's state is left for the next frame, which no longer enters this branch because
      // the flag is set.
      return;
    }
  }
  const UserManager* users = sUserManager();
  if (_isStarted) {
    if (btnSpin) btnSpin->interactable = false;
    if (m_panel) m_panel->setActive(true);
  } else {
    if (btnSpin) btnSpin->interactable = IsFreeSpin() || (users && users->profiles.mZeni >= turnCost);
    if (m_panel) m_panel->setActive(false);
  }
  UpdateInfo();
  if (!_isStarted) return;

  // Progress is measured in time, not frames, so a slow frame only makes a bigger step; anything
  // beyond 4 s is cut off.
  _currentLerpRotationTime += static_cast<float>(Time::deltaTime());
  bool finished = false;
  if (_currentLerpRotationTime > kSpinSeconds) {
    _currentLerpRotationTime = kSpinSeconds;
    _isStarted = false;
    // Brings the angle back within one turn: -3735 becomes -135. This is both the key for finding
    // the sector and the start of the next spin.
    _startAngle = std::fmod(_finalAngle, 360.0f);
    if (_startAngle == 0.0f) _startAngle = 0.0f;  // no -0
    // Needs the new _startAngle, because it looks up the sector by the resting angle.
    RewardString();
    finished = true;
  }
  // On the last frame _startAngle already holds the resting angle, so _finalAngle is used directly
  // instead of interpolating from it.
  if (m_circle) m_circle->transform().setLocalEulerAngles({0, 0, finished ? _finalAngle : AngleAt(_currentLerpRotationTime)});
  if (!finished) return;

  DialogueManager* dialogs = sDialogueManager();
  const WheelSector* sector = SectorAtRest(_startAngle);
  // The fighter is handed over right below, so it leaves nothing for GiveAwardByAngle to pay.
  awardPending_ = sector && sector->type != RewardType::character;
  if (sector && sector->type == RewardType::character) {
    if (UserManager* users2 = sUserManager()) users2->profiles.mOwnedHero.AddNewCharacter(charReward);  // saves
    std::string upper = charReward;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    showOk("Congratulations! You get " + upper + " from Lucky Spin!!");
  } else {
    const UIManager* ui = sUIManager();
    // The offer needs a connection and an existing dialog. If either is lacking, the award is paid
    // undelayed rather than waiting for a dialog that cannot open.
    const bool offerShown = ui && ui->internetConnected && dialogs &&
                            dialogs->FindDialogue(DialogueID::dialogue_watchAds_luckyspin);
    if (offerShown) {
      dialogs->ShowDialogue(DialogueID::dialogue_watchAds_luckyspin,
                            DescriptionInfo("", "Watch ads to x2 your reward (" + rewardStr + ")!!"));
    } else {
      GiveAwardByAngle();
    }
  }
  if (dialogs) {
    // Registered whichever dialog was shown. After an immediate payment or the fighter prize
    // awardPending_ is already false, so the callback pays nothing more.
    dialogs->CallBack([self = Ref<LuckySpin>(this)] {
      if (self) self->GiveAwardByAngle();
    });
  }
}

// The easing curve has zero speed and acceleration at both ends. From 0 to -3735, 1 s in gives
// about 10% of the way and 2 s gives exactly half, -1867.5.
float LuckySpin::AngleAt(float seconds) const {
  const float t = std::clamp(seconds / kSpinSeconds, 0.0f, 1.0f);
  const float e = t * t * t * (t * (6 * t - 15) + 10);
  return _startAngle + (_finalAngle - _startAngle) * e;
}

// The timed free spin is used before any zeni are. Its wait restarts here, before the wheel turns;
// with neither a free spin nor enough zeni, nothing happens.
void LuckySpin::TurnWheel() {
  if (_isStarted) return;
  if (IsFreeSpin()) {
    FreeSpinClick();
    TurnWheelAction(true);
  } else if (const UserManager* users = sUserManager(); users && users->profiles.mZeni >= turnCost) {
    TurnWheelAction(false);
  }
}

void LuckySpin::TurnWheelAction(bool free) {
  if (_isStarted) return;
  if (SoundManager* sound = sSoundManager()) sound->OnSpinSound();
  if (DailyMissionManager* missions = sDailyMissionManager()) {
    missions->CheckListDailyMissions(missions->dailymission_id, 0, 0, 0, 1);
    // The spin just counted may have finished a mission, so home's dot is refreshed at once.
    if (Home* home = sHome()) home->ShowMissionDot(missions->CheckFinishDailyMission());
  }
  _currentLerpRotationTime = 0;
  FillSectorAngles();
  const float angle = CreateReward();
  _isStarted = true;
  // Negative, and ten turns past the sector: 90 gives -3690. The distance travelled depends on
  // where the wheel rests: from -270 it is 3420 degrees, nine and a half turns.
  _finalAngle = -(angle + 3600);
  if (!free)
    if (UserManager* users = sUserManager()) users->profiles.mZeni -= turnCost;  // saved with the award
  // Follows the charge; the remembered balance is still the old one, so a paid spin counts down to
  // the new one.
  StartCount();
}

const WheelSector* LuckySpin::SectorOfDraw(int r) const {
  for (const WheelSector& s : sectors)
    if (r >= s.drawFrom && r <= s.drawTo) return &s;
  return nullptr;
}

// The inverse of the final angle set in TurnWheelAction. A sector at 135 matches a rest of -135,
// and one at 360 matches 0. Both sides drop fractions, so sectors must differ in whole degrees; of
// two that agree, the first wins.
const WheelSector* LuckySpin::SectorAtRest(float restingAngle) const {
  const int rest = static_cast<int>(restingAngle);  // whole-number part
  for (const WheelSector& s : sectors)
    if (-(static_cast<int>(s.angle) % 360) == rest) return &s;
  return nullptr;
}

float LuckySpin::CreateReward() {
  // The upper bound is excluded, hence the + 1 that lets kDrawMax itself be drawn.
  lastDraw = Engine::current().random().range(0, kDrawMax + 1);
  const WheelSector* s = SectorOfDraw(lastDraw);
  if (!s) {
    Log::warning("LuckySpin: no sector for draw " + std::to_string(lastDraw) + "; the wheel's data leaves it out");
    // A draw that no sector covers lands on the last sector. With no sectors at all the angle is 0
    // and SectorAtRest finds nothing to pay.
    return sectors.empty() ? 0.0f : sectors.back().angle;
  }
  return s->angle;
}

void LuckySpin::RewardString() {
  const WheelSector* s = SectorAtRest(_startAngle);
  if (!s || s->type == RewardType::character) return;
  // The text is for the offer, so it names the doubled amount: 50 zeni reads "100 Zeni". The
  // multiplication is done in 64 bits to avoid overflow.
  rewardStr = std::to_string(std::int64_t{s->amount} * 2) + " " + awardName(s->type);
}

void LuckySpin::GiveAwardByAngle() {
  const WheelSector* s = SectorAtRest(_startAngle);
  const bool doubled = ads;
  // Cleared before the early return, so a doubling left over from this spin cannot reach the next
  // one.
  ads = false;
  if (!s || !awardPending_) return;  // each spin pays once, whoever runs the callback again
  awardPending_ = false;
  if (s->type == RewardType::zeni) RewardGlimmorbs(s->amount, doubled);
  else if (s->type == RewardType::diamond) RewardDiamonds(s->amount, doubled);
}

void LuckySpin::RewardGlimmorbs(std::int32_t n, bool doubled) {
  if (doubled) n *= 2;
  if (UserManager* users = sUserManager()) users->profiles.UpdateZeni(n);  // saves, with a paid spin's charge
  showOk("Congratulations! You get " + std::to_string(n) + " Zeni from Lucky Spin!!");
  StartCount();
}

void LuckySpin::RewardDiamonds(std::int32_t n, bool doubled) {
  if (doubled) n *= 2;
  if (UserManager* users = sUserManager()) users->profiles.UpdateDiamond(n);
  showOk("Congratulations! You get " + std::to_string(n) + " Diamond from Lucky Spin!!");
  StartCount();
}

// The member has the same name as the free function and would hide it; the qualified name prevents
// a call to itself.
void LuckySpin::CallRewardedAd() { ::tempest::CallRewardedAd(gameObject()); }

// Skips FreeSpinClick, so a spin earned by video neither restarts the timed wait nor costs zeni.
void LuckySpin::VideoWatches() { TurnWheelAction(true); }

void LuckySpin::describe(StateWriter& out) const {
  out.writeBool("_isStarted", _isStarted);
  out.writeInt("lastDraw", lastDraw);
  out.writeInt("_startAngle", static_cast<std::int64_t>(_startAngle));
  out.writeInt("_finalAngle", static_cast<std::int64_t>(_finalAngle));
  out.writeBool("flag", freeSpin.flag);
  out.writeText("strRemain", freeSpin.remaining());
  out.writeText("rewardStr", rewardStr);
  out.writeBool("ads", ads);
}

}  // namespace tempest
