// The rotating cross-promotion icon (see IconRefersher.h).
#include "services/IconRefersher.h"

#include "platform/core/EngineContext.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Surface.h"
#include "platform/storage/DataDirectory.h"
#include "services/CrossPromotion.h"

namespace tempest {

namespace {
// Cycles an icon through the cross-promotion list, loading each picture from the cache folder, and
// opens the current game's store page on a click. The position lives in engine state, so a new
// icon object continues where the last one stopped. `value` links the parts: the rotation sets it
// and the click reads it.
struct RotationState {
  int randVal = -1;
};
}  // namespace

int& IconRefersher::randVal() { return EngineContext::current().state<RotationState>().randVal; }

void IconRefersher::Start() {
  // Gives a click something to open before the rotation has chosen a game.
  if (value.empty()) value = ownStoreId;
  Ref<IconRefersher> self(this);
  delayAction(kFirstDelaySec, [self] {
    IconRefersher* live = self.get();
    // The list is tested once, after the delay; if it is still empty then, this object starts no
    // rotation.
    if (live != nullptr && !CrossPromotion::List().data.empty()) live->startCoroutine(live->Rotate());
  });
}

Routine IconRefersher::Rotate() {
  for (;;) {
    // Looked up again each cycle, since a fetch may have replaced the list during the wait.
    const std::vector<data_CrossPromotion>& list = CrossPromotion::List().data;
    if (list.empty()) co_return;
    // At most one round: a list of nothing but this game shows nothing this cycle.
    for (std::size_t tries = 0; tries < list.size(); ++tries) {
      int& index = randVal();
      index += 1;
      // Starting from -1, the first step lands on 0. With three entries, 2 steps to 3 and wraps to
      // 0, and an index left over from a longer list wraps the same way.
      if (index < 0 || static_cast<std::size_t>(index) >= list.size()) index = 0;
      value = list[static_cast<std::size_t>(index)].android_link;
      // This game's own entry is passed over, and the next one is tried in the same cycle.
      if (value == ownStoreId) continue;
      showIcon(list[static_cast<std::size_t>(index)].name);
      break;
    }
    co_await WaitForSeconds(kCycleSec);
  }
}

void IconRefersher::showIcon(const std::string& name) {
  std::string error;
  std::optional<Surface> pixels;
  // The name becomes part of a file path, so it is checked here too, whatever filled the list.
  if (!dataFolder.empty() && isCacheableName(name)) {
    if (auto folder = DataDirectory::open(dataFolder)) {
      if (auto bytes = folder.value().readBytes(CrossPromotion::IconFile(name)))
        pixels = Surface::loadImage(bytes.value().data(), bytes.value().size(), &error);
      else
        error = bytes.error();
    } else {
      error = folder.error();
    }
  }
  if (!pixels) {
    Log::info("Some Error");
    if (!error.empty()) Log::info("cross-promotion: icon '" + name + "': " + error);
    // Returning here leaves the previous picture on the icon.
    return;
  }
  texture = std::make_shared<Texture>("cross-promotion " + name, std::move(*pixels));
  if (Image* image = icon.get()) {
    image->picture = texture;
    image->color.a = 1;  // a scene may keep the icon invisible until its first picture
  }
}

void IconRefersher::ClickOnIcon() {
  const auto address = storeWebAddress(value);
  if (!address) {
    Log::info("cross-promotion: no store page for '" + value + "'");
    return;
  }
  Device::get().urls().open(*address);
}

}  // namespace tempest
