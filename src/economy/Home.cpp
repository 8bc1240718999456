/*
 * Drives home's two dots and the countdown from its own FreeSpinTimer. A showing loads the stored
 * moment, sets the dots and starts the timer; each frame then publishes the clock, shows the
 * latest text and, when the wait ends, raises the flag and switches to the free state.
 */
#include "economy/Home.h"

#include "platform/app/Engine.h"
#include "platform/core/StateWriter.h"
#include "platform/ui/Canvas.h"
#include "profile/DailyMissionManager.h"

namespace tempest {

Home* CSingleTons::sHome() { return Home::Instance(); }

namespace {
constexpr const char* kFree = "FREE SPIN";
Ticks now() { return Engine::current().clock().now(); }
}  // namespace

bool Home::IsFreeSpin() const { return freeSpin.IsFreeSpin(now()); }

void Home::UpdateRemaining() { freeSpin.UpdateRemaining(now()); }

void Home::ShowFreeState() {
  if (luckySpinDot) luckySpinDot->setActive(freeSpin.flag);
  if (freeSpin.flag && txtTimerLuckySpin) txtTimerLuckySpin->text = kFree;
}

void Home::ResetTimerFree() {
  freeSpin.Reset(Engine::current().store(), now());
  // Runs after Reset has cleared the flag, so the dot is hidden here; the countdown text is
  // written separately below.
  ShowFreeState();
  if (txtTimerLuckySpin) txtTimerLuckySpin->text = freeSpin.remaining();
}

void Home::Stop() { freeSpin.Stop(); }

void Home::ShowMissionDot(bool shown) {
  if (dailyMissionDot) dailyMissionDot->setActive(shown);
}

void Home::SetCovered(bool covered) {
  // Only the canvas is switched off, not the object, which keeps Update running.
  if (Canvas* canvas = gameObject().getComponent<Canvas>()) canvas->setEnabled(!covered);
}

void Home::OnShown(const ScreenShown&) {
  // Read the stored moment at every showing: the lucky spin may have used the
  // free spin while home was covered.
  freeSpin.Load(Engine::current().store(), now());
  ShowFreeState();
  DailyMissionManager* missions = sDailyMissionManager();
  ShowMissionDot(missions && missions->CheckFinishDailyMission());
  freeSpin.Start(now());
  // Read after Start, which has just recomputed the text, so no stale countdown appears.
  if (!freeSpin.flag && txtTimerLuckySpin) txtTimerLuckySpin->text = freeSpin.remaining();
}

void Home::Update() {
  freeSpin.Publish(now());
  if (freeSpin.flag) return;
  if (txtTimerLuckySpin) txtTimerLuckySpin->text = freeSpin.remaining();
  if (IsFreeSpin()) {
    // Set before ShowFreeState, which reads the flag to choose the dot and the text.
    freeSpin.flag = true;
    ShowFreeState();
  }
}

void Home::describe(StateWriter& out) const {
  out.writeBool("flag", freeSpin.flag);
  out.writeText("strRemain", freeSpin.remaining());
  out.writeBool("timerRunning", freeSpin.running());
}

}  // namespace tempest
