// The UI demonstration scene (`tempest --ui-demo`): a developer tool showing what
// the presentation layer draws — shapes, glow, text sizes, buttons in their states,
// animated fills, a scroll list, an input field and a live render texture. Its
// screenshot is how the look is checked.
#pragma once

#include <string_view>

namespace tempest {

class Scene;
class SceneManager;

inline constexpr int kUiDemoBuildIndex = 90;
inline constexpr std::string_view kUiDemoSceneName = "ui_demo";

void buildUiDemo(Scene& scene);
// Adds the scene to the build list under kUiDemoBuildIndex / kUiDemoSceneName.
void registerUiDemo(SceneManager& scenes);

}  // namespace tempest
