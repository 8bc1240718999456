#include "content/screens/ScreenList.h"

#include <string>

#include "content/fight/GameplayScreen.h"
#include "match/GamePlay.h"
#include "platform/core/GameObject.h"
#include "shell/UIManager.h"

namespace tempest {

namespace {

GameObject& Gameplay(Scene& scene) { return BuildGameplayScreen(scene).gameObject(); }

constexpr ScreenEntry kScreens[] = {
    {ButtonID::gameplay, &Gameplay},  // the battle HUD
};

}  // namespace

std::span<const ScreenEntry> ScreenList() { return kScreens; }

void BuildScreens(UIManager& ui, std::span<const ScreenEntry> list) {
  for (const ScreenEntry& entry : list) {
    GameObject& screen = entry.build(ui.gameObject().scene());
    screen.setName(std::string(enumName(entry.id)));
    ui.AddScreen(screen);
  }
}

}  // namespace tempest
