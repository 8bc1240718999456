/*
 * Assembles the application from a list of named builder functions and tells the engine which
 * scenes exist. installAppScenes registers the scenes; when `services` is built,
 * BuildServicesScene creates the root object and hands it StartupMembers, whose entries pair a
 * name with a function that adds components to the object it is given. Order in that list matters,
 * because a later builder may ask CSingleTons for a manager that an earlier one added. Scripts
 * reach the running result through lookup roots and probes, which find the managers at the moment
 * of asking.
 */
#include "content/startup/AppScenes.h"

#include <string>

#include "content/dialogs/DialogueList.h"
#include "content/fight/FightScene.h"
#include "content/fight/MenuCameras.h"
#include "content/kit/Controls.h"
#include "content/kit/MenuFighters.h"
#include "content/screens/ScreenList.h"
#include "platform/app/Engine.h"
#include "platform/automation/ScriptProbes.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/GameConfig.h"
#include "platform/ui/ObjectLookup.h"
#include "profile/DailyMissionManager.h"
#include "profile/ItemManager.h"
#include "profile/UserManager.h"
#include "services/AdsBootstrap.h"
#include "services/AdsKit.h"
#include "services/CrossPromotion.h"
#include "services/SecondaryAdsListener.h"
#include "services/ServiceSettings.h"
#include "shell/DialogButtonHandle.h"
#include "shell/DialogueManager.h"
#include "shell/GameServices.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace tempest {

namespace {
// Both ends are included and the values are cast straight to CharacterIDs, so the ids from 1 to 15
// have to stay a run without gaps.
constexpr int kFirstFighter = 1, kLastFighter = 15;
// The connectivity check's page when the settings name none: the root of a large,
// always-reachable site.
constexpr const char* kConnectivityUrl = "https://www.wikipedia.org/";

// The advertising networks and the cross-promotion fetch, by the run's settings;
// AdsKit reports the member started.
void BuildAdverts(GameObject& o) {
  const ServiceSettings& settings = ServiceSettingsOf();
  // The first network's interstitial and rewarded ids go to both this component and AdsKit below,
  // from the same settings, so the two agree.
  AdsBootstrap& bootstrap = o.addComponent<AdsBootstrap>();
  bootstrap.rewardedid = settings.network1RewardedId;
  bootstrap.intersitalId = settings.network1InterstitialId;
  bootstrap.gameId = settings.network2GameId;
  o.addComponent<SecondaryAdsListener>().sdkKey = settings.network3SdkKey;
  CrossPromotion& cross = o.addComponent<CrossPromotion>();
  cross.config = settings.crossPromotion;
  cross.dataFolder = settings.crossPromotionFolder();
  // An offline run (or one whose connectivity check is off) asks no server at all.
  cross.offline = settings.offline || Engine::current().state<ConnectivitySettings>().offline;
  AdsKit& kit = o.addComponent<AdsKit>();
  kit.apiID = settings.network1AppId;
  kit.bannerID = settings.network1BannerId;
  kit.intersitialID = settings.network1InterstitialId;
  kit.videoRewardID = settings.network1RewardedId;
  kit.waitLimitSec = settings.adWaitLimitSec;
}
}  // namespace

std::vector<StartupMember> StartupMembers() {
  return {
      {"UserManager",
       [](GameObject& o) {
         auto& users = o.addComponent<UserManager>();
         // Appends the names in id order, id 1 first and id 15 last, so in a list that starts
         // empty the name of id 4 sits at position 3.
         for (int id = kFirstFighter; id <= kLastFighter; ++id)
           users.mCharacterAvatarList.push_back({std::string(enumName(static_cast<CharacterIDs>(id)))});
       }},
      {"DialogueManager", [](GameObject& o) { BuildDialogues(o.addComponent<DialogueManager>()); }},
      {"UIManager",
       [](GameObject& o) {
         UIManager& ui = o.addComponent<UIManager>();
         // A connectivity.url entry in the configuration wins over the built-in page, so the check
         // can be pointed elsewhere without a rebuild.
         ui.connectivityUrl = Engine::current().state<GameConfig>().text("connectivity.url", kConnectivityUrl);
         BuildScreens(ui);
       }},
      {"CameraManager",
       [](GameObject& o) {
         BuildMenuCameras(o.scene(), &o);
         // The fighters receive the UI manager as it is found at this moment, so this entry has to
         // stay behind UIManager in the list.
         BuildMenuFighters(o.scene(), &o, CSingleTons::sUIManager());
       }},
      {"SoundManager", [](GameObject& o) { o.addComponent<SoundManager>(); }},
      {"GameServices",
       [](GameObject& o) {
         o.addComponent<DailyMissionManager>();  // the day's set is read when the application is ready
         o.addComponent<GameServices>();
       }},
      {"Adverts", BuildAdverts},
      {"ItemManager",
       [](GameObject& o) {
         o.addComponent<ItemManager>();
         // The description buttons read the catalogue through the engine's state.
         Engine::current().state<ItemDescriptions>().list = []() -> const Description* {
           // Looked up on each call instead of being captured, so the buttons follow the manager
           // that exists now; without one they get null.
           const ItemManager* items = CSingleTons::sItemManager();
           return items ? &items->descriptions : nullptr;
         };
       }},
  };
}

void BuildServicesScene(Scene& scene) {
  // This object name is the first part of the lookup paths set in installAppScenes; the two have
  // to change together.
  Ref_GameObjects& root = scene.createObject("Ref_GameObjects").addComponent<Ref_GameObjects>();
  root.mMethods = StartupMembers();
  root.controls = GameControls();
}

void BuildHomeScene(Scene& /*scene*/) {}

void installAppScenes(Engine& engine) {
  installFightScene(engine);
  SceneManager& scenes = engine.scenes();
  // The hasScene tests keep a repeated call from registering a scene twice. The roots and probes
  // below are plain assignments, so repeating them just replaces equal values.
  if (!scenes.hasScene(GameScenes::services)) scenes.registerScene(GameScenes::services, "services", BuildServicesScene);
  if (!scenes.hasScene(GameScenes::home)) scenes.registerScene(GameScenes::home, "home", BuildHomeScene);
  // Scripts name widgets from their screen or dialog ("settings/btnOnSound").
  engine.state<ObjectLookupRoots>().roots = {"Ref_GameObjects/UIManager", "Ref_GameObjects/DialogueManager"};
  // What scripts check with expect-screen and expect-dialog.
  auto& probes = engine.state<ScriptProbes>().probes;
  probes["screen"] = [] {
    const UIManager* ui = CSingleTons::sUIManager();
    return ui ? ui->currentScreen : std::string();
  };
  // No dialog manager and no open dialog give the same answer, "none", while the screen probe
  // answers with an empty string when there is no UI manager.
  probes["dialog"] = [] {
    const DialogueManager* dialogs = CSingleTons::sDialogueManager();
    const GameObject* top = dialogs ? dialogs->TopDialogue() : nullptr;
    return top ? top->name() : std::string("none");
  };
}

}  // namespace tempest
