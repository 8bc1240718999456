// The booster dialog (dialogue_booster), opened by fighter selection before a versus,
// arcade or survival fight: the damage, hit-point and Ki boosters for the player's
// fighter, each with its count of owned uses and one button.
//
// A booster with no use owned offers a video ("WATCH ADS For Free Booster"): online,
// the watch-ads dialog (dialogue_watchads_shop) with the booster's offer text, whose
// watch button asks for a rewarded video with this dialog as the receiver; offline,
// the no-connection message. A video watched to the end ("VideoWatches") grants three
// uses (Get3ItemBooster, saved). An owned booster toggles between "USE" (not marked)
// and "USED" (one mark in the profile's mSelectedItem for the coming fight); the
// fight consumes one use and one mark of each marked booster when the player's fighter
// enters. Each showing resets the labels of owned boosters to "USE" but keeps the
// marks, so marking again adds a second mark.
//
// FIGHT closes the dialog and runs the dialogue manager's main callback (the start
// step fighter selection registered); BACK only closes it. The marks left from an
// earlier run are dropped when the dialog first starts in a run.
#pragma once

#include <array>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "shell/UIDialogue.h"

namespace tempest {

class Dialogue_Booster : public ComponentOf<Dialogue_Booster, UIDialogue> {
 public:
  // The booster whose video is running: 1 dame, 2 hitpoint, 3 ki.
  int typewhich = 0;

  // --- scene data ---
  Ref<Button> btnWatchAdsDame, btnWatchAdsHP, btnWatchAdsKi;
  Ref<Text> txtButtonWatchAdsDame, txtButtonWatchAdsHP, txtButtonWatchAdsKi;
  Ref<Text> txtItemDameRemain, txtItemHPRemain, txtItemKiRemain;
  Ref<GameObject> videoDame, videoHp, videoKi;
  Ref<Button> btnFight, btnBack;

  static constexpr std::string_view kWatchLabel = "WATCH ADS For Free Booster";
  static std::string_view OfferText(Booster_Items b);

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  void UpdateInfo();
  void BoosterClick(Booster_Items b);
  void CallRewardedAd();
  void VideoWatches();

 private:
  struct Widgets {
    Button* button;
    Text* label;
    Text* count;
    GameObject* video;
  };
  Widgets WidgetsOf(Booster_Items b) const;
};

}  // namespace tempest
