// The wide-screen canvas fit and the timed self-destruct (see CanvasSetter.h).
#include "services/CanvasSetter.h"

#include <cmath>

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace tempest {

// Two one-shot components: the first checks the screen's shape when made and switches its canvas
// to follow the height if the screen is wide, the second schedules its object's destruction when
// it starts. Neither looks again later.
bool CanvasSetter::IsWide(int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0) return false;
  // Rounding comes before the comparison, so 1896×1000 (1.896) becomes 1.9 and counts as wide,
  // while 1894×1000 becomes 1.89 and does not.
  const double ratio = std::round(static_cast<double>(widthPx) / heightPx * 100.0) / 100.0;
  return ratio >= 1.9;
}

void CanvasSetter::Awake() {
  const UiSystem* ui = EngineContext::current().system<UiSystem>();
  Canvas* canvas = gameObject().getComponent<Canvas>();
  if (ui == nullptr || canvas == nullptr) return;
  const Vec2 screen = ui->screenSize();
  if (IsWide(static_cast<int>(screen.x), static_cast<int>(screen.y))) canvas->matchWidthOrHeight = 1;
}

void DestroyAfterSeconds::Start() { destroy(gameObject(), time_delay); }

}  // namespace tempest
