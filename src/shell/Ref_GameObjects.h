// The application root (registry accessor sRefObjects): the one object of the first
// scene, kept with everything under it for the whole run.
//
// The start-up chain. `mMethods` lists the long-lived managers (scene data: a name
// and a builder each). The root creates them one at a time as its children, each
// only after the previous one reported that it started (OnComplete, through
// foundation/StartupRoot.h) and at most one per frame, logging "Creating -> NAME"
// and "completedMethod: N". After the last report ("Complete All ") it loads the
// home scene and, once it is loaded: the reminder is scheduled, `isComplete` becomes
// true, UIManager::ApplicationReady shows home, and the profile is saved. A member
// that never reports stops the chain there.
//
// The reminder (PushNotification): the one scheduled last, whose id the store keeps
// under "notifi_say_hi", is cancelled; a new one with a random id from 0 to
// 2147483646 is scheduled 4 hours ahead (the device's notifications), and its id
// stored. So one reminder is pending, due 4 hours after the last start.
//
// The back action (Escape, the gamepad's Back, the phone's back key, and in the
// menus the gamepad's B) is the root's alone, and only once the start-up is
// complete. Each press does the first of:
// a shown dialog other than the quit question is closed (its UIDialogue::OnBack);
// a screen above home handles it (UIScreen::OnBack) or is left for the one below;
// at home: the first press shows the quit question, a press 0.5 s or more after the
// first quits, a press within 0.5 s only asks again. The quit question's cancel
// leaves the first press counted, so from then on one press quits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/CSingleTons.h"
#include "foundation/StartupRoot.h"
#include "platform/input/InputMap.h"

namespace tempest {

struct StartupMember {
  std::string name;                      // the member object's name
  std::function<void(GameObject&)> build;  // puts the member's components on its (inactive) object
};

class Ref_GameObjects : public SingletonOf<Ref_GameObjects>, public StartupRoot {
 public:
  std::vector<StartupMember> mMethods;  // scene data, in creation order
  std::int32_t completedMethod = 0;
  bool isComplete = false;
  bool isRequestQuit = false;
  float time_delay_to_quit = 0.0f;
  InputMap controls;  // scene data: the bindings of the back action

  static constexpr float kQuitDelay = 0.5f;  // seconds between the first back and a quitting one
  static constexpr const char* kQuitTitle = "QUIT THE APPLICATION";
  static constexpr const char* kQuitContent = "DO YOU WANT TO QUIT THE APPLICATION?";

  void Start() override;
  void Update() override;

  // Creates the member at `completedMethod`.
  void Create();
  void CreateMethod(GameObject& newObj, const std::string& objName);
  void OnComplete(GameObject& obj) override;
  // The back action, as a press of it this frame would have it.
  void OnBackPressed();
  void QuitApplication();
  // The fight scene is loaded: the gamepad's B blocks there and is no back.
  static bool InFight();
  // Schedules the come-back reminder (above); the texts are fixed, the arguments unused.
  void PushNotification(const std::string& sayHi = {}, const std::string& message = {});

  static constexpr const char* kReminderKey = "notifi_say_hi";
  static constexpr double kReminderDelaySec = 14400.0;
  static constexpr const char* kReminderTitle = "Hello!";
  static constexpr const char* kReminderText = "Have you free time to play?";

  void describe(StateWriter& out) const override;

 private:
  void Completed();
  bool createDue_ = false;
  std::int64_t lastCreateFrame_ = -1;
};

}  // namespace tempest
