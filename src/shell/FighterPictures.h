// The fighter displays' pictures on a screen: each time the screen is shown, each
// image shows the display picture of its fighter (UIManager::GetRenderTextureByCharID),
// or nothing while there is none.
#pragma once

#include <vector>

#include "platform/ui/Graphic.h"
#include "shell/UIScreen.h"

namespace tempest {

class FighterPictures : public ComponentOf<FighterPictures, UIScreen> {
 public:
  struct Entry {
    CharacterIDs id = CharacterIDs::noname;
    Ref<Image> image;
  };
  std::vector<Entry> pictures;  // scene data

  void OnShown(const ScreenShown& shown) override;
};

}  // namespace tempest
