/*
 * Each showing covers the screens below, copies both balances from the profile into the top bar
 * and refreshes the offers; an offer calls UpdateTopBar again once its video has paid.
 */
#include "economy/Shop.h"

#include <string>

#include "modes/ScreenCover.h"
#include "profile/UserManager.h"

namespace tempest {

Shop* CSingleTons::sShop() { return Shop::Instance(); }

void Shop::OnShown(const ScreenShown& /*shown*/) {
  CoverScreensBelow(gameObject());
  UpdateTopBar();
  UpdateShop();
}

void Shop::UpdateTopBar() {
  const UserManager* users = sUserManager();
  // Without a user manager the last figures stay.
  if (!users) return;
  prevZ = users->profiles.mZeni;
  prevD = users->profiles.mDiamond;
  if (txtZeni) txtZeni->text = std::to_string(prevZ);
  if (txtDiamond) txtDiamond->text = std::to_string(prevD);
}

void Shop::UpdateShop() {
  for (const Ref<Shop_Item>& item : shopItems)
    if (item) item->UpdateInfo();
}

}  // namespace tempest
