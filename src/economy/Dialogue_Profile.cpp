/*
 * Copies the player's figures from the user manager into the page's text fields and picks the
 * avatar picture that matches the profile. Each showing covers the screens below, then fills the
 * avatar and the texts. Elements missing from the scene are skipped, and without a user manager
 * the texts keep what they had.
 */
#include "economy/Dialogue_Profile.h"

#include <cmath>
#include <cstdio>

#include "modes/ScreenCover.h"
#include "profile/UserManager.h"

namespace tempest {

Dialogue_Profile* CSingleTons::sDialogue_Profile() { return Dialogue_Profile::Instance(); }

namespace {
void put(const Ref<Text>& field, std::string value) {
  if (field) field->text = std::move(value);
}
}  // namespace

void ProfileDetail::UpdateProfileDetail(const std::string& username, std::int32_t carOwned, std::int32_t rank,
                                        const std::string& bestTime, std::int32_t gamePlayed, const std::string& card) {
  put(txtUsername, username);
  put(txtCarOwned, std::to_string(carOwned));
  put(txtRank, std::to_string(rank));
  put(txtBestTime, bestTime);
  put(txtGameplayed, std::to_string(gamePlayed));
  put(txtCard, card);
}

void Dialogue_Profile::OnShown(const ScreenShown& /*shown*/) {
  CoverScreensBelow(gameObject());
  UpdateAvatar();
  UpdateProfile();
}

void Dialogue_Profile::UpdateAvatar() {
  // Without a match GetAvatar returns an empty picture, which is assigned too, so the previous
  // avatar does not stay.
  if (profileDetail.imgAvatar && profileDetail.imgAvatar->isActiveAndEnabled())
    profileDetail.imgAvatar->picture = GetAvatar();
}

void Dialogue_Profile::UpdateProfile() {
  const UserManager* users = sUserManager();
  if (!users) return;
  const UserInformation& p = users->profiles;
  profileDetail.UpdateProfileDetail(p.mName, p.mCarOwned, p.mRank, TimeChangeFunction(p.mBestTime), p.mGameplayed,
                                    "0");
}

TexturePtr Dialogue_Profile::GetAvatar() const {
  const UserManager* users = sUserManager();
  if (!users) return {};
  for (const AvatarPicture& a : avatars)
    if (a.name == users->profiles.mAvatarID) return a.picture;
  return {};
}

// The upper limit, a billion hours, keeps the conversions to whole numbers in range. 3725.9 s
// gives 1 hour with 125.9 s over, then 2 minutes and 5 s: "01:02:05". Hours do not wrap at 24.
std::string Dialogue_Profile::TimeChangeFunction(float sec) {
  // A stored time that is not a finite, non-negative number of seconds shows as zero.
  if (!(sec >= 0) || !std::isfinite(sec) || sec > 3.6e12f) sec = 0;
  const long long hours = static_cast<long long>(sec) / 3600;
  const double rest = static_cast<double>(sec) - static_cast<double>(hours) * 3600.0;
  const long long minutes = static_cast<long long>(rest) / 60;
  const long long seconds = static_cast<long long>(std::floor(std::fmod(rest, 60.0)));
  char out[64];
  std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", hours, minutes, seconds);
  return out;
}

}  // namespace tempest
