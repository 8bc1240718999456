/*
 * Switches between named screens by keeping a stack of shown objects, and moves between the menu
 * and fight scenes around it. NextScreen and BackToPrevious update the two screen names, then let
 * the stack show or hide objects. Work on the fighter displays is put in routines that wait for
 * the home scene, because a switch can happen while that scene is not loaded. The stack outlives a
 * fight: LoadGameScene only deactivates its screens and LoadMainMenuScene activates them again.
 */
#include "shell/UIManager.h"

#include <utility>

#include "foundation/StartupRoot.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateWriter.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequests.h"
#include "platform/ui/Canvas.h"
#include "platform/storage/KeyValueStore.h"
#include "profile/DailyMissionManager.h"
#include "profile/UserManager.h"
#include "shell/FighterDisplays.h"
#include "shell/SoundManager.h"
#include "shell/UIScreen.h"

namespace tempest {

UIManager* CSingleTons::sUIManager() { return UIManager::Instance(); }

// --- the shown stack ---

void UIObjects::Add(GameObject& obj, const ScreenShown& shown) {
  // Entries are compared by address, so one object is never listed twice; a listed one is still
  // shown again, with its hook.
  bool listed = false;
  for (const Ref<GameObject>& s : mList) listed = listed || s.get() == &obj;
  if (!listed) mList.emplace_back(&obj);
  UIScreen::Show(obj, shown);
}

void UIObjects::HideLastScreen() {
  // The bottom screen stays. Neither currentScreen nor the screen below is told of the removal,
  // unlike in RemoveOne.
  if (mList.size() <= 1) return;
  if (mList.back()) mList.back()->setActive(false);
  mList.pop_back();
}

// This would remove even the last screen; BackToPrevious checks for at least two before calling
// it.
std::string UIObjects::RemoveOne(const ScreenShown& shown) {
  if (!mList.empty()) {
    if (mList.back()) mList.back()->setActive(false);
    mList.pop_back();
  }
  return DisplayLastScreen(shown);
}

std::string UIObjects::DisplayLastScreen(const ScreenShown& shown) {
  if (mList.empty() || !mList.back()) return {};
  UIScreen::Show(*mList.back(), shown);
  return mList.back()->name();
}

// --- screens ---

void UIManager::AddScreen(GameObject& screen) {
  screen.setParent(&gameObject(), false);
  screen.setActive(false);
  // The order comes from the count before this screen is appended: the first gets 100, the third
  // 100 + 2 = 102.
  if (Canvas* canvas = screen.getComponent<Canvas>())
    canvas->sortingOrder = kFirstSortingOrder + static_cast<int>(screensCreated.size());
  else
    Log::warning("screen " + screen.name() + " is not a canvas: it is never drawn");
  screensCreated.emplace_back(&screen);
}

GameObject* UIManager::FindScreen(std::string_view name) const {
  const std::string wanted = FormatString(name);
  for (const Ref<GameObject>& screen : screensCreated)
    if (screen && FormatString(screen->name()) == wanted) return screen.get();
  return nullptr;
}

void UIManager::NextScreen(ButtonID screenID) {
  lastScreen = currentScreen;
  const std::string name = GetNameOfEnum(screenID);
  // An exact comparison: after BackToPrevious the name is the object's own, and if that is spelled
  // differently from the member name the screen is simply shown again.
  if (currentScreen == name) return;
  currentScreen = name;
  // Started before the look-up, so the displays follow currentScreen even for an id without a
  // screen. The callback reads currentScreen when it runs, so after several switches during a load
  // the last one decides.
  startCoroutine(Waiting(GameScenes::home, [this] { UpdateFighterDisplays(); }));
  GameObject* screen = FindScreen(name);
  if (!screen) {
    Log::info("Some Error....");
    return;
  }
  screensQueue.Add(*screen, ScreenShown{ScreenShown::By::opened, lastScreen});
}

void UIManager::BackToPrevious() {
  if (screensQueue.size() < 2) return;
  // Tested before currentScreen is replaced, so this asks about the screen being left.
  if (!CompareToCurrent(ButtonID::dailyrewards))
    startCoroutine(Waiting(GameScenes::home, [] {
      if (FighterDisplays* displays = FighterDisplays::Live()) displays->HideAllCharacterCam();
    }));
  lastScreen = currentScreen;
  currentScreen = screensQueue.RemoveOne(ScreenShown{ScreenShown::By::returned, lastScreen});
  // From here on currentScreen is the screen returned to. These routines are started after the one
  // that hides all displays; if that one ran last, it would turn home's two fighters off again.
  if (CompareToCurrent(ButtonID::home))
    for (CharacterIDs id : {CharacterIDs::tarvo, CharacterIDs::pemdo})
      startCoroutine(Waiting(GameScenes::home, [id] {
        if (FighterDisplays* displays = FighterDisplays::Live()) displays->CharacterCamStatus(id, true);
      }));
}

void UIManager::UpdateFighterDisplays() {
  FighterDisplays* displays = FighterDisplays::Live();
  if (!displays) return;
  // On fighter selection the displays are left exactly as they are.
  if (!CompareToCurrent(ButtonID::selectfighter)) displays->HideAllCharacterCam();
  const auto show = [displays](CharacterIDs id) { displays->CharacterCamStatus(id, true); };
  if (CompareToCurrent(ButtonID::home)) {
    show(CharacterIDs::tarvo);
    show(CharacterIDs::pemdo);
  } else if (CompareToCurrent(ButtonID::dailyrewards)) {
    show(CharacterIDs::nimrel);
  }
}

TexturePtr UIManager::GetRenderTextureByCharID(std::string_view id) const {
  for (const TexturePtr& picture : raw_Imgs)
    if (picture && picture->name() == id) return picture;
  return nullptr;
}

bool UIManager::CompareToCurrent(ButtonID id) const { return FormatString(currentScreen) == FormatString(enumName(id)); }

// --- application and scene flow ---

void UIManager::ApplicationReady() {
  if (SoundManager* sound = sSoundManager()) {
    sound->UpdateBGMusic();
    sound->UpdateSound();
  }
  if (DailyMissionManager* missions = sDailyMissionManager()) missions->InitDailyMissions();
  StartApplication();
}

void UIManager::StartApplication() {
  if (FighterDisplays* displays = FighterDisplays::Live()) displays->HideAllCharacterCam();
  // Home goes in first and so becomes the bottom of the stack; the daily rewards, if opened below,
  // lie over it and going back returns here.
  NextScreen(ButtonID::home);
  if (UserManager* users = sUserManager()) {
    users->profiles.mIsCompleteTutorial = true;
    users->SaveData();
    // True for 0 to 6 paid rewards; with 7 the daily rewards no longer open by themselves.
    if (users->profiles.mDailyRewardeds.size() <= kDailyRewardDays - 1) CheckLoadDailyReward();
  }
}

void UIManager::CheckLoadDailyReward() {
  KeyValueStore* kv = Engine::current().store();
  // On day 45 the key is "dailyreward45". The year is not part of it. Without a store the claim
  // cannot be looked up, and the screen opens.
  const std::string key = std::string(kDailyRewardKey) + std::to_string(Engine::current().clock().dayOfYear());
  if (!kv || !kv->hasKey(key)) NextScreen(ButtonID::dailyrewards);
}

void UIManager::LoadGameSceneModeNotTournament() {
  screensQueue.HideLastScreen();
  LoadGameScene();
}

void UIManager::LoadGameScene() {
  if (SoundManager* sound = sSoundManager()) sound->StopBGMusic();
  // Done before NextScreen, which activates the loading screen; afterwards it would hide that one
  // too.
  for (const Ref<GameObject>& screen : screensQueue.mList)
    if (screen) screen->setActive(false);
  NextScreen(ButtonID::loading);
  Load(GameScenes::waiting_room, false);
}

void UIManager::LoadMainMenuScene() {
  if (SoundManager* sound = sSoundManager()) sound->UpdateBGMusic();
  Load(GameScenes::home, false);
  startCoroutine(Waiting(GameScenes::home, [] {
    if (FighterDisplays* displays = FighterDisplays::Live()) displays->HideAllCharacterCam();
  }));
  // The whole stack is activated first, because BackToPrevious shows only the one screen directly
  // below the top and would leave deeper ones hidden.
  for (const Ref<GameObject>& screen : screensQueue.mList)
    if (screen) screen->setActive(true);
  BackToPrevious();
  UserManager* users = sUserManager();
  if (users && !users->profiles.mIsCompleteTutorial) {
    users->profiles.mIsCompleteTutorial = true;
    users->SaveData();
    if (users->profiles.mDailyRewardeds.size() <= kDailyRewardDays - 1) CheckLoadDailyReward();
  }
}

void UIManager::Load(std::int32_t index, bool sync) {
  SceneManager& scenes = Engine::current().scenes();
  if (scenes.isLoaded(index)) return;
  // Set when the load is requested, so it can name a scene that is not loaded yet; Waiting asks
  // the scene manager instead.
  currentScene = index;
  if (sync) scenes.loadSceneAsync(index);
  else scenes.loadScene(index);
}

// Both parameters are taken by value because the routine outlives the call that made it. The scene
// is tested before the first suspension, so a loaded one costs no extra frame.
Routine UIManager::Waiting(std::int32_t index, std::function<void()> callback) {
  while (!Engine::current().scenes().isLoaded(index)) co_await NextFrame();
  if (callback) callback();
}

RoutineHandle UIManager::DelayAction(float time, std::function<void()> callback) {
  return delayAction(time, std::move(callback));
}

void UIManager::CheckInternet() {
  // A request that was started has an address, and this keeps it from being sent twice. An offline
  // run stores no request, so another call would only log again.
  if (connectivityCheck.done() || !connectivityCheck.url().empty()) return;
  const ConnectivitySettings& run = Engine::current().state<ConnectivitySettings>();
  // The run's own address takes precedence over the scene's.
  const std::string url = run.url.empty() ? connectivityUrl : run.url;
  if (run.offline || url.empty()) {
    Log::info("connectivity check: offline");
    return;
  }
  WebRequestOptions options;
  options.url = url;
  options.connectTimeoutSec = kConnectTimeoutSec;
  options.totalTimeoutSec = kTotalTimeoutSec;
  options.maxBodyBytes = 64 * 1024;  // the page is not kept; a larger one still counts
  const Ref<UIManager> self(this);
  connectivityCheck = WebRequests::get().send(options, [self](const WebResponse& response) {
    // The test is on received bytes, not on the status, so an error page also proves a connection.
    if (response.bytes > 0) {
      if (self) self->internetConnected = true;
    } else {
      Log::info("connectivity check: no connection (" + response.problem() + ")");
    }
  });
}

void UIManager::Start() {
  setInstance(this);
  // An empty name differs from every screen's, so the first NextScreen is not skipped as a switch
  // to the current screen.
  currentScreen.clear();
  CheckInternet();
  reportStartupComplete(gameObject());
}

void UIManager::describe(StateWriter& out) const {
  out.writeText("currentScreen", currentScreen);
  out.writeText("lastScreen", lastScreen);
  out.beginArray("screensQueue");
  // An entry whose object is gone is written as an empty name, which keeps the positions of the
  // others.
  for (const Ref<GameObject>& screen : screensQueue.mList) out.writeText("", screen ? screen->name() : "");
  out.endArray();
  out.writeBool("internetConnected", internetConnected);
}

}  // namespace tempest
