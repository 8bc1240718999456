/*
 * Starts the game up and afterwards handles the back control. Create builds one member, the
 * member's report leads to OnComplete, and that either marks the next as due for Update or, after
 * the last, loads the home scene. When home is there, Completed sets isComplete, which back
 * handling and other screens wait for. From then on Update times a pending quit request and passes
 * presses to OnBackPressed, which picks between dialog, screen and quitting.
 */
#include "shell/Ref_GameObjects.h"

#include "foundation/InputAction.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateWriter.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/UIDialogue.h"
#include "shell/UIManager.h"
#include "shell/UIScreen.h"

namespace tempest {

Ref_GameObjects* CSingleTons::sRefObjects() { return Ref_GameObjects::Instance(); }

void Ref_GameObjects::Start() {
  // Members are created as children of this object, so keeping it across scene loads keeps them
  // too.
  if (!gameObject().parent()) dontDestroyOnLoad(gameObject());
  if (mMethods.empty()) {
    Log::error("Ref_GameObjects: no start-up members: the game never reaches its home screen");
    return;
  }
  Create();
}

void Ref_GameObjects::Create() {
  if (completedMethod < 0 || static_cast<std::size_t>(completedMethod) >= mMethods.size()) return;
  const StartupMember& member = mMethods[static_cast<std::size_t>(completedMethod)];
  Log::info("Creating -> " + member.name);
  GameObject& obj = gameObject().scene().createObject(member.name, &gameObject());
  // Kept inactive while build fills it in, so nothing on it starts half-built; CreateMethod turns
  // it on.
  obj.setActive(false);
  if (member.build) member.build(obj);
  lastCreateFrame_ = Time::frameCount();
  CreateMethod(obj, member.name);
  // This is both the next index and the number made: with 5 members it reaches 5 after the last,
  // which OnComplete checks for.
  ++completedMethod;
}

void Ref_GameObjects::CreateMethod(GameObject& newObj, const std::string& objName) {
  newObj.setName(objName);
  newObj.setActive(true);
}

void Ref_GameObjects::OnComplete(GameObject& /*obj*/) {
  Log::info("completedMethod: " + std::to_string(completedMethod));
  if (static_cast<std::size_t>(completedMethod) == mMethods.size()) {
    Log::info("Complete All ");
    if (UIManager* ui = sUIManager()) ui->Load(GameScenes::home, false);
    else Engine::current().scenes().loadScene(GameScenes::home);
    startCoroutine(UIManager::Waiting(GameScenes::home, [this] { Completed(); }));
  } else {
    // The next member is made in the next frame's update: one a frame, never from
    // inside the start of the one before.
    createDue_ = true;
  }
}

void Ref_GameObjects::Completed() {
  PushNotification();
  // Set before ApplicationReady, so code run from there already finds start-up complete.
  isComplete = true;
  if (UIManager* ui = sUIManager()) ui->ApplicationReady();
  if (UserManager* users = sUserManager()) users->SaveData();
}

void Ref_GameObjects::PushNotification(const std::string& /*sayHi*/, const std::string& /*message*/) {
  Engine& engine = Engine::current();
  Notifications& notifications = Device::get().notifications();
  KeyValueStore* store = engine.store();
  // The saved id of the last reminder is used to cancel it, so starting the game again replaces
  // the reminder instead of adding one.
  if (store && store->hasKey(kReminderKey))
    if (const auto last = store->getInt(kReminderKey)) notifications.cancel(static_cast<std::int32_t>(*last));
  const std::int32_t id = engine.random().range(0, 2147483647);
  notifications.schedule(id, kReminderDelaySec, kReminderTitle, kReminderText);
  if (store) store->setInt(kReminderKey, id);
}

void Ref_GameObjects::Update() {
  if (createDue_ && Time::frameCount() > lastCreateFrame_) {
    createDue_ = false;
    Create();
  }
  if (!isComplete) return;
  // Unscaled time keeps counting while a pause holds the time scale at 0.
  if (isRequestQuit) time_delay_to_quit += static_cast<float>(Time::unscaledDeltaTime());
  else time_delay_to_quit = 0.0f;
  if (controls.pressed(InputAction::back) || (controls.pressed(InputAction::menuBack) && !InFight())) OnBackPressed();
}

bool Ref_GameObjects::InFight() { return Engine::current().scenes().isLoaded(GameScenes::waiting_room); }

void Ref_GameObjects::OnBackPressed() {
  if (!isComplete) return;
  DialogueManager* dialogs = sDialogueManager();
  UIManager* ui = sUIManager();
  GameObject* top = dialogs ? dialogs->TopDialogue() : nullptr;
  const bool quitQuestion = top && FormatString(top->name()) == FormatString(enumName(DialogueID::dialogue_quitgame));
  if (top && !quitQuestion) {
    UIDialogue::Back(*top);
    return;
  }
  if (!top && ui && ui->screensQueue.size() > 1) {
    GameObject* screen = ui->screensQueue.mList.back().get();
    // A screen whose back handler returns true has dealt with the press, as Loading does to ignore
    // it.
    if (!screen || !UIScreen::Back(*screen)) ui->BackToPrevious();
    return;
  }
  // At home, or with the quit question open.
  if (!isRequestQuit) {
    isRequestQuit = true;
  } else if (time_delay_to_quit >= kQuitDelay) {
    // Reached by a press at least kQuitDelay seconds after the request; a quicker second press
    // falls through to the question.
    QuitApplication();
    return;
  }
  if (dialogs) {
    dialogs->ShowDialogue(DialogueID::dialogue_quitgame, DescriptionInfo(kQuitTitle, kQuitContent));
    // Registered anew each time, because mainCallBack keeps whichever action came last.
    dialogs->CallBack([this] { QuitApplication(); });
  }
}

void Ref_GameObjects::QuitApplication() {
  Log::info("quit the application");
  Engine::current().requestQuit();
}

void Ref_GameObjects::describe(StateWriter& out) const {
  out.writeInt("completedMethod", completedMethod);
  out.writeBool("isComplete", isComplete);
  out.writeBool("isRequestQuit", isRequestQuit);
  out.writeNumber("time_delay_to_quit", time_delay_to_quit);
}

}  // namespace tempest
