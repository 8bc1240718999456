/*
 * Looks up the pictures again at every showing and disables an image whose picture, or the screen
 * manager, is missing.
 */
#include "shell/FighterPictures.h"

#include "shell/UIManager.h"

namespace tempest {

void FighterPictures::OnShown(const ScreenShown& /*shown*/) {
  const UIManager* ui = sUIManager();
  for (Entry& e : pictures) {
    if (!e.image) continue;
    e.image->picture = ui ? ui->GetRenderTextureByCharID(enumName(e.id)) : nullptr;
    e.image->setEnabled(e.image->picture != nullptr);
  }
}

}  // namespace tempest
