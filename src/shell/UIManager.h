// The screen manager (registry accessor sUIManager), among the objects that survive
// scene loads.
//
// Screens. `screensCreated` holds every screen of the game in drawing order: each
// screen is drawn over the ones before it, whatever order they were shown in, and
// all of them under the dialogs. The content layer's screen list fills it once at
// start-up (AddScreen); the manager knows screens only by name and tells them they
// are shown through UIScreen's hook, so it includes none of them.
//
// The shown stack. `screensQueue` lists the screens that are shown, bottom first.
// Showing a screen (NextScreen) does not hide the ones below it; only going back
// (BackToPrevious) hides one, and the bottom screen (home) is never removed by going
// back. `currentScreen` names the screen last switched to: the ButtonID member name
// after NextScreen, the screen object's name after BackToPrevious; compare through
// CompareToCurrent (trimmed, upper-cased), which treats both forms alike.
//
// Scenes. Load(index, sync) loads a build index unless it is loaded (sync true: in
// the background); Waiting(index, callback) is a routine, started by whoever waits,
// that runs `callback` once the scene is loaded. A fight hides the stack behind the
// loading screen (LoadGameScene) and leaving it shows the stack again and goes back
// one screen (LoadMainMenuScene).
//
// Fighter displays. Each switch of screen turns the menu's fighter displays
// (CharacterMainManager) to what the new screen shows, once the home scene is loaded:
// all off, then home shows fighters 1 and 2 and the daily rewards fighter 5 (fighter
// selection and the store switch their own). `raw_Imgs` are the displays' pictures,
// each named after its fighter id.
//
// `internetConnected` is the result of the one connectivity check of a run, a GET of
// `connectivityUrl` on a worker thread (WebRequests; connect time-out 5 s, whole
// request 10 s) started when the manager starts and observed at the start of a
// frame: any bytes received set it (an error status with a body too). It starts
// false and is never set back; offline runs never ask.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CSingleTons.h"
#include "platform/core/Routine.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture.h"

namespace tempest {

struct ScreenShown;

// The run's say over the connectivity check (per engine, set by the game's assembly):
// no network use at all, or another address than the scene's.
struct ConnectivitySettings {
  bool offline = false;
  std::string url;  // empty: the UIManager's own connectivityUrl
};

// The shown stack's list: bottom first, top last.
struct UIObjects {
  std::vector<Ref<GameObject>> mList;

  // Shows `obj` and appends it unless it is listed already (it keeps its place then).
  void Add(GameObject& obj, const ScreenShown& shown);
  // With more than one screen listed: hides the top one and removes it.
  void HideLastScreen();
  // Hides the top screen and removes it, then DisplayLastScreen.
  std::string RemoveOne(const ScreenShown& shown);
  // Shows the top screen (if any); its object name, empty for none.
  std::string DisplayLastScreen(const ScreenShown& shown);
  std::size_t size() const { return mList.size(); }
};

class UIManager : public SingletonOf<UIManager> {
 public:
  // The screens, in drawing order (AddScreen).
  std::vector<Ref<GameObject>> screensCreated;
  UIObjects screensQueue;
  std::string currentScreen;
  std::string lastScreen;
  std::int32_t currentScene = 0;
  bool internetConnected = false;
  std::vector<TexturePtr> raw_Imgs;  // scene data: the fighters' display pictures
  std::string connectivityUrl;   // scene data: a large, always-reachable public page
  WebRequest connectivityCheck;  // the request, once started

  static constexpr double kConnectTimeoutSec = 5.0;
  static constexpr double kTotalTimeoutSec = 10.0;

  // Screens draw from this canvas sorting order up, one step per screen.
  static constexpr int kFirstSortingOrder = 100;

  // Appends `screen`, a root canvas: it becomes a hidden child of this manager's
  // object and draws over every screen added before it.
  void AddScreen(GameObject& screen);
  // The first screen whose name is `name` or the member name of `id`, compared
  // trimmed and upper-cased (FormatString); nullptr when there is none.
  GameObject* FindScreen(std::string_view name) const;
  GameObject* FindScreen(ButtonID id) const { return FindScreen(enumName(id)); }

  // --- screen switching ---
  // Shows the screen of `screenID` on top. Switching to the current screen (its
  // exact member name) only sets lastScreen; an id without a screen logs
  // "Some Error...." and shows nothing (currentScreen already names it).
  void NextScreen(ButtonID screenID);
  // Hides the top screen and returns to the one below; nothing with fewer than two.
  void BackToPrevious();
  bool CompareToCurrent(ButtonID id) const;
  static std::string GetNameOfEnum(ButtonID value) { return GetEnumString(value); }
  void ShowLoadingScreen() { NextScreen(ButtonID::loading); }
  // The loading screen leaves the stack; currentScreen stays.
  void HideLoadingScreen() { screensQueue.HideLastScreen(); }

  // --- application and scene flow ---
  // Once, when the start-up chain has loaded the home scene: music and volume from
  // the profile, then StartApplication.
  void ApplicationReady();
  // Shows home; the tutorial counts as complete from now on (saved). While fewer
  // than seven daily rewards are paid, CheckLoadDailyReward.
  void StartApplication();
  // Opens the daily rewards over home unless today's claim is stored
  // (kDailyRewardKey + the day of the year, 1..366).
  void CheckLoadDailyReward();
  static constexpr std::string_view kDailyRewardKey = "dailyreward";
  static constexpr std::size_t kDailyRewardDays = 7;
  // The screen that asked for the fight leaves the stack, then LoadGameScene.
  void LoadGameSceneModeNotTournament();
  // No menu music; the stack is hidden (kept), the loading screen shown, and the
  // fight scene loaded at the end of this frame.
  void LoadGameScene();
  // Leaving a fight: music by the profile, the home scene at the end of this frame,
  // the stack shown again and one screen back (the in-fight screen goes).
  void LoadMainMenuScene();

  // Loads build index `index` unless it is loaded (currentScene is then unchanged);
  // `sync` true: in the background, else at the end of this frame.
  void Load(std::int32_t index, bool sync);
  // A routine for the waiter to start on itself: once per frame, from now on, asks
  // whether scene `index` is loaded, and the first time it is runs `callback`.
  static Routine Waiting(std::int32_t index, std::function<void()> callback);
  // Starts the connectivity check (see above); once a run.
  void CheckInternet();

  // The first picture of raw_Imgs named exactly `id`, or none.
  TexturePtr GetRenderTextureByCharID(std::string_view id) const;

  // Runs `callback` after `time` seconds of scaled game time (frozen while the time
  // scale is 0), as a routine of this manager. The handle stops it.
  RoutineHandle DelayAction(float time, std::function<void()> callback);

  void Start() override;
  void describe(StateWriter& out) const override;

 private:
  // The displays of the current screen, once the home scene is loaded.
  void UpdateFighterDisplays();
};

}  // namespace tempest
