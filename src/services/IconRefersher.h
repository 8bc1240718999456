// The rotating cross-promotion icon: shows the cached icon of each listed game in
// turn, 3.5 seconds of game time each, and opens that game's store page on a tap.
//
// 0.3 s after it starts, the rotation begins if the list (CrossPromotion::List) holds
// entries; otherwise it never rotates during this object's life. Each cycle moves to
// the next entry (the index, randVal, is kept per run, so a screen shown again goes
// on where it stopped), skips entries of this game itself within the same cycle, and
// shows the icon read from the cache. An icon that cannot be read or decoded logs
// "Some Error" and the previous picture stays. The icon is made opaque when its first
// picture arrives, so a scene may keep it invisible until then. A list of nothing but this game shows
// nothing and waits the 3.5 s like any cycle: it never spins.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace tempest {

class IconRefersher : public ComponentOf<IconRefersher> {
 public:
  static constexpr float kFirstDelaySec = 0.3f;
  static constexpr float kCycleSec = 3.5f;

  // --- scene data ---
  Ref<Image> icon;
  Ref<GameObject> iconholder;
  std::filesystem::path dataFolder;  // where CrossPromotion caches the icons
  std::string ownStoreId = "com.tempestduel.game";  // this game's store identifier

  // The store identifier of the game shown; this game's own (from Start) before the
  // first cycle.
  std::string value;
  TexturePtr texture;

  // The index of the entry shown last, per run; -1 before the first.
  static int& randVal();

  void Start() override;
  // Opens the store page of the game shown.
  void ClickOnIcon();

 private:
  Routine Rotate();
  void showIcon(const std::string& name);
};

}  // namespace tempest
