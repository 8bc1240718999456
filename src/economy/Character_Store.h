// The character store screen (registry accessor sCharacter_Store): one entry per
// fighter, bought with zeni or diamonds or won on the lucky spin; a title with the
// number of fighters owned; the balances in a top bar that counts to a new value;
// and the menu fighter displays switched to follow the list as it scrolls.
//
// The entries' widgets are made once, when the screen starts (CreateShop), and only
// refilled afterwards. Each showing refreshes the top bar, every entry and the title
// and switches on the displays of the first five entries; coming back from the
// lucky spin also refills the wheel's prize entry.
#pragma once

#include <functional>
#include <vector>

#include "economy/Character_Item.h"
#include "platform/core/Routine.h"
#include "platform/ui/ScrollViews.h"
#include "shell/UIScreen.h"

namespace tempest {

class Character_Store : public SingletonOf<Character_Store, UIScreen> {
 public:
  static constexpr int kVisibleDisplays = 5;
  // The scroll positions at which the shown displays move on by one entry (each
  // just below k/12).
  static constexpr float kScrollSteps[10] = {0.0833333f, 0.1666666f, 0.2499999f, 0.3333332f, 0.4166665f,
                                             0.4999998f, 0.5833331f, 0.6666664f, 0.7499997f, 0.833333f};

  // Scene data.
  std::vector<CharacterItemInfo> charInfos;
  // Makes the widget of entry `info` inside `panel_Item` (the template of an entry).
  std::function<Character_Item&(GameObject& panel_Item, const CharacterItemInfo& info)> charItemPre;
  Ref<GameObject> panel_Item;
  Ref<Text> txtTitle, txtZeni, txtDiamond;
  Ref<Scrollbar> scrollBar;

  std::vector<Ref<Character_Item>> charItems;
  std::int32_t prevZ = 0, prevD = 0;

  void Start() override;
  void OnShown(const ScreenShown& shown) override;

  void CreateShop();
  void UpdateTopBar();
  // Starts the top bar's count from prevZ/prevD to the balances (0.5 s).
  void UpdateInfo();
  void UpdateZeni(std::int32_t value);
  void UpdateDiamond(std::int32_t value);
  void AddNewCharUnlocked(const std::string& id);
  void UpdateTitle();
  void UpdateCharacterStore();
  void UpdateItemLuckySpinInfo();

  void DisplayCharCam(float value);
  void ShowWhenScrollLeftChar(int index);
  void ShowWhenScrollRightChar(int index);

 private:
  // The display of entry `index` on or off; nothing for an index without an entry or
  // a fighter without a display.
  void SetDisplay(int index, bool on);
  RoutineHandle counting_;
  bool created_ = false;
};

}  // namespace tempest
