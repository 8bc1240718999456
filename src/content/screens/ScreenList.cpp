/*
 * Holds the table that pairs each screen id with its builder, and runs that table to fill a
 * UIManager. BuildScreens passes the list to buildAll, which hands each finished screen to a
 * callback that adds it to the manager. The battle HUD goes through a local wrapper, which gives
 * it its own back action.
 */
#include "content/screens/ScreenList.h"

#include "content/fight/GameplayScreen.h"
#include "content/screens/LoadingScreen.h"
#include "content/screens/MenuScreens.h"
#include "content/screens/ModeScreen.h"
#include "content/screens/SelectFighterScreen.h"
#include "content/screens/ServiceScreens.h"
#include "content/screens/TournamentScreen.h"
#include "match/GamePlay.h"
#include "platform/core/GameObject.h"
#include "shell/UIManager.h"
#include "shell/UIScreen.h"

namespace tempest {

namespace {

// In a fight the back action pauses (or does nothing while pausing is not allowed):
// it never leaves the fight.
class GameplayBack : public ComponentOf<GameplayBack, UIScreen> {
 public:
  // Returns true in every case, even when nothing was paused, so the back action counts as handled
  // here.
  bool OnBack() override {
    GamePlay* hud = sGamePlay();
    // Without a pause button the call still goes through; with one, it must be interactable. No
    // HUD means nothing happens.
    if (hud && (!hud->btnPause || hud->btnPause->isInteractable())) hud->PauseClick();
    return true;
  }
};

// BuildGameplayScreen does not return the GameObject itself, so this wrapper fits it to the
// builder signature the table needs.
GameObject& Gameplay(Scene& scene) {
  GameObject& screen = BuildGameplayScreen(scene).gameObject();
  screen.addComponent<GameplayBack>();
  return screen;
}

constexpr ScreenEntry kScreens[] = {
    {ButtonID::home, &BuildHomeScreen},
    {ButtonID::selectmode, &BuildSelectModeScreen},
    {ButtonID::selectfighter, &BuildSelectFighterScreen},
    {ButtonID::character, &BuildCharacterScreen},
    {ButtonID::luckyspin, &BuildLuckySpinScreen},
    {ButtonID::shop, &BuildShopScreen},
    {ButtonID::black_market, &BuildBlackMarketScreen},
    {ButtonID::profile, &BuildProfileScreen},
    {ButtonID::more_games, &BuildMoreGamesScreen},
    {ButtonID::dailyrewards, &BuildDailyRewardsScreen},
    {ButtonID::settings, &BuildSettingsScreen},
    {ButtonID::world_tournament, &BuildWorldTournamentScreen},
    {ButtonID::gameplay, &Gameplay},  // the battle HUD
    {ButtonID::loading, &BuildLoadingScreen},
    {ButtonID::thanks_for_watching, &BuildThanksScreen},
    {ButtonID::waiting_load_ads, &BuildWaitingAdsScreen},  // over every other screen
};

}  // namespace

// The span points at a static array, so it stays valid for the whole run.
std::span<const ScreenEntry> ScreenList() { return kScreens; }

void BuildScreens(UIManager& ui, std::span<const ScreenEntry> list) {
  buildAll(ui.gameObject().scene(), list, [&](GameObject& screen) { ui.AddScreen(screen); });
}

}  // namespace tempest
