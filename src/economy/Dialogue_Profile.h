// The profile page's component (registry accessor sDialogue_Profile): fills the
// player's name, avatar and counters each time the page is shown.
#pragma once

#include <string>
#include <vector>

#include "foundation/CSingleTons.h"
#include "platform/ui/Graphic.h"
#include "shell/UIScreen.h"

namespace tempest {

// The page's text elements and avatar (scene data).
struct ProfileDetail {
  Ref<Text> txtUsername, txtCarOwned, txtRank, txtBestTime, txtGameplayed, txtCard;
  Ref<Text> txtLevel, txtShipOwned;  // nothing is written to them
  Ref<Image> imgAvatar;

  void UpdateProfileDetail(const std::string& username, std::int32_t carOwned, std::int32_t rank,
                           const std::string& bestTime, std::int32_t gamePlayed, const std::string& card);
};

class Dialogue_Profile : public SingletonOf<Dialogue_Profile, UIScreen> {
 public:
  ProfileDetail profileDetail;
  // Scene data: the avatar pictures, each named by its avatar id ("Avatar_20").
  struct AvatarPicture {
    std::string name;
    TexturePtr picture;
  };
  std::vector<AvatarPicture> avatars;

  void OnShown(const ScreenShown& shown) override;
  void UpdateAvatar();
  void UpdateProfile();
  // The first picture of `avatars` named by the profile's mAvatarID, or none.
  TexturePtr GetAvatar() const;
  // Seconds as hours:minutes:seconds, each at least two digits (seconds rounded down).
  static std::string TimeChangeFunction(float sec);
};

}  // namespace tempest
