/*
 * Builds the loading screen and hands its parts to two components: Loading on the root gets the
 * tip, the bar and the tap control, while LoadingBar on the bar gets the fill and its full width.
 * Nothing advances here: the fill starts at width zero, the tip is empty and the tap control is
 * inactive.
 */
#include "content/screens/LoadingScreen.h"

#include "content/kit/MenuKit.h"
#include "platform/core/GameObject.h"
#include "shell/Loading.h"

namespace tempest {

using ui::Place;
using namespace menu;

GameObject& BuildLoadingScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "loading");
  Loading& loading = root.addComponent<Loading>();
  Text& heading = ui::text(root, "txtHeading", Place::at({0.5f, 0.5f}, {0, 150}, {900, 110}), "GET READY", 72, kTitle);
  heading.outlineWidth = 5;
  heading.outlineColor = Color::hex(0x2a0f3a);

  Text& tip = ui::text(root, "txtTips", Place::at({0.5f, 0.5f}, {0, 20}, {1000, 90}), "", 32, kBody);
  tip.wrap = true;
  loading.txtTips = &tip;

  constexpr float kBarWidth = 760, kBarHeight = 34;
  Image& bar = ui::panel(root, "gLoadingBar", Place::at({0.5f, 0}, {0, 170}, {kBarWidth + 12, kBarHeight + 12}),
                         Color::hex(0x0e0a26), 23);
  bar.outline = {kPanelLine, 3};
  // Anchor and pivot are both at the left edge, so a growing width extends the fill to the right
  // only. The inset of 6 goes with the 12 added to the bar's size: a full 760 leaves 6 free at
  // either end.
  Image& fill = ui::image(bar.gameObject(), "Fill", Place::at({0, 0.5f}, {6, 0}, {0, kBarHeight}, {0, 0.5f}),
                          Color::hex(0x36e4ff));
  fill.shape = ImageShape::roundedRect;
  fill.cornerRadius = kBarHeight / 2;
  fill.gradient = true;
  fill.colorBottom = Color::hex(0x1a8fd8);
  LoadingBar& loadingBar = bar.gameObject().addComponent<LoadingBar>();
  loadingBar.maximumWidth = kBarWidth;
  loadingBar.handling = fill.gameObject().getComponent<RectTransform>();
  loading.gLoadingBar = &bar.gameObject();

  // The whole screen is the tap target once the bar is full.
  Button& tap = ui::button(root, "btnTapToContinue", Place::fill(), "", {});
  // Clearing the colour, outline and shadow hides the button's own face while its image stays in
  // place, so only the text child shows.
  tap.gameObject().getComponent<Image>()->color = Color::clear();
  tap.gameObject().getComponent<Image>()->outline = {};
  tap.gameObject().getComponent<Image>()->shadowOffset = {0, 0};
  Text& tapText = ui::text(tap.gameObject(), "txtTapToContinue", Place::at({0.5f, 0}, {0, 170}, {900, 80}),
                           "TAP TO CONTINUE", 40, kTitle);
  tapText.outlineWidth = 3;
  loading.btnTapToContinue = &tap;
  loading.gTapToContinue = &tap.gameObject();
  tap.gameObject().setActive(false);
  return root;
}

}  // namespace tempest
