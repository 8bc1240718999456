// The waiting panel, the thanks screen and the more-games page (see ServiceScreens.h).
#include "content/screens/ServiceScreens.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/kit/MenuKit.h"
#include "platform/core/GameObject.h"
#include "platform/render/Painter.h"
#include "platform/render/Surface.h"
#include "platform/time/Time.h"
#include "platform/ui/ParticleSystem.h"
#include "services/CloudScroll.h"
#include "services/CrossPromotion.h"
#include "services/IconRefersher.h"
#include "services/ServiceSettings.h"
#include "services/iconAnim.h"
#include "shell/ButtonHandle.h"
#include "shell/UIScreen.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

// The waiting panel: the back action waits with it (the advert flow leaves the
// panel itself, when the advert ends or the wait is given up), and the dots of
// "LOADING" count the seconds.
class WaitingAdsPanel : public ComponentOf<WaitingAdsPanel, UIScreen> {
 public:
  Ref<Text> txtLoading;
  bool OnBack() override { return true; }
  void OnShown(const ScreenShown&) override { shownAt_ = Time::unscaledTime(); }
  void Update() override {
    // Unscaled: the panel also shows over a paused fight.
    const int dots = static_cast<int>(std::fmod(Time::unscaledTime() - shownAt_, 4.0));
    if (Text* t = txtLoading.get()) t->text = "LOADING VIDEO" + std::string(static_cast<std::size_t>(dots), '.');
  }

 private:
  double shownAt_ = 0;
};

// The more-games page: the rotating icon when there is a list, else a line saying so
// (the icon's rotation starts with its first showing, so a list that arrives later
// still rotates).
class MoreGamesPage : public ComponentOf<MoreGamesPage, UIScreen> {
 public:
  static constexpr const char* kTap = "Tap the icon to see the game in the store";
  static constexpr const char* kNone = "No other games to show yet. Play online to see them.";
  Ref<Text> txtContent;
  Ref<GameObject> icon;
  void OnShown(const ScreenShown&) override {
    const bool listed = !CrossPromotion::List().data.empty();
    if (GameObject* o = icon.get()) o->setActive(listed);
    if (Text* t = txtContent.get()) t->text = listed ? kTap : kNone;
  }
};

// A strip of soft clouds that tiles sideways, drawn once.
TexturePtr cloudStrip() {
  constexpr int kW = 512, kH = 128;
  Surface pixels(kW, kH);
  {
    Painter p(pixels);
    struct Puff {
      float x, y, rx, ry;
    };
    // Puffs near the edges repeat across them, so the strip wraps without a seam.
    const Puff puffs[] = {{40, 80, 70, 30},  {110, 64, 60, 36}, {190, 84, 80, 28}, {290, 70, 64, 34},
                          {360, 88, 90, 26}, {450, 66, 70, 34}, {512 + 40, 80, 70, 30}, {450 - 512, 66, 70, 34}};
    for (const Puff& puff : puffs) {
      p.fillEllipse({puff.x, puff.y}, {puff.rx, puff.ry}, Color::hex(0xd8d0ff, 0.16f));
      p.fillEllipse({puff.x, puff.y + 6}, {puff.rx * 0.7f, puff.ry * 0.6f}, Color::hex(0xffffff, 0.12f));
    }
  }
  return std::make_shared<Texture>("clouds", std::move(pixels));
}

}  // namespace

GameObject& BuildWaitingAdsScreen(Scene& scene) {
  GameObject& root = ui::canvas(scene, "waiting_load_ads");
  ui::blocker(root, "Black", Color::hex(0x000000, 0.94f));
  WaitingAdsPanel& panel = root.addComponent<WaitingAdsPanel>();
  Text& loading =
      ui::text(root, "txtLoading", Place::at({0.5f, 0.5f}, {0, 20}, {700, 80}), "LOADING VIDEO", 44, kTitle);
  loading.align = HAlign::center;
  loading.outlineWidth = 3;
  panel.txtLoading = &loading;
  ui::text(root, "txtHint", Place::at({0.5f, 0.5f}, {0, -50}, {800, 50}), "Your reward comes when the video ends", 26,
           kDim);
  return root;
}

GameObject& BuildThanksScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "thanks_for_watching");
  // Clouds drifting over the top of the page.
  Image& clouds = ui::image(root, "Clouds", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 220}}, Color::white());
  clouds.picture = cloudStrip();
  clouds.raycastTarget = false;
  clouds.gameObject().addComponent<CloudScroll>().scrollSpeed = 0.02f;

  // A burst of sparks behind the title, its glow swelling with each burst.
  GameObject& burst = ui::widget(root, "Burst", Place::at({0.5f, 0.5f}, {0, 90}, {760, 300}));
  Image& glow = burst.addComponent<Image>();
  glow.shape = ImageShape::ellipse;
  glow.color = Color::hex(0xffd45a, 0.0f);
  glow.glowColor = Color::hex(0xffb627, 0.55f);
  glow.glowSize = 40;
  glow.raycastTarget = false;
  ParticleSystem& sparks = burst.addComponent<ParticleSystem>();
  sparks.color = Color::hex(0xffe27a);
  sparks.duration = 1.5f;
  C_ky_matControl& swell = burst.addComponent<C_ky_matControl>();
  swell.prpName = Material::kAlpha;
  swell.prpValueDynSpd = 0.8f;

  Text& title = ui::text(root, "txtTitle", Place::at({0.5f, 0.5f}, {0, 90}, {900, 100}), "THANKS FOR WATCHING!", 58,
                         kTitle);
  title.outlineWidth = 4;
  title.shadowOffset = {0, 5};
  ui::text(root, "txtContent", Place::at({0.5f, 0.5f}, {0, -10}, {800, 60}), "Your reward has been added.", 32, kBody);

  ui::ButtonStyle ok;
  ok.labelSize = 40;
  ok.cornerRadius = 28;
  ButtonHandle& okButton = idButton(root, "btnOk", Place::at({0.5f, 0}, {0, kSafeMargin + 90}, {320, 110}), "OK",
                                    ButtonID::back, ok);
  iconAnim& pulse = okButton.gameObject().addComponent<iconAnim>();
  pulse.anim._Type = AnimType::scale;
  pulse.anim.images.emplace_back(&okButton.gameObject());
  return root;
}

GameObject& BuildMoreGamesScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "more_games");
  title(root, "MORE GAMES");
  backButton(root);
  Image& p = panel(root, "Panel", Place::at({0.5f, 0.5f}, {0, -30}, {760, 420}));
  MoreGamesPage& page = root.addComponent<MoreGamesPage>();
  Text& line = ui::text(p.gameObject(), "txtContent", Place::at({0.5f, 1}, {0, -50}, {700, 60}), MoreGamesPage::kTap,
                        28, kBody);
  line.wrap = true;
  page.txtContent = &line;

  // The rotating icon: a button so a tap opens the store page of the game shown.
  ui::ButtonStyle frame = secondaryStyle();
  frame.cornerRadius = 36;
  Button& holder = ui::button(p.gameObject(), "btnCrossPromotion", Place::at({0.5f, 0.5f}, {0, -30}, {240, 240}), "",
                              frame);
  // Nothing but the frame until the first cached icon is shown.
  Image& icon = ui::image(holder.gameObject(), "imgIcon", Place::fill(16), Color::white().withAlpha(0));
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  IconRefersher& refresher = holder.gameObject().addComponent<IconRefersher>();
  refresher.icon = &icon;
  refresher.iconholder = &holder.gameObject();
  page.icon = &holder.gameObject();
  refresher.dataFolder = ServiceSettingsOf().crossPromotionFolder();
  refresher.ownStoreId = ServiceSettingsOf().storeId;
  Ref<IconRefersher> self(&refresher);
  holder.onClick.addListener([self] {
    if (IconRefersher* live = self.get()) live->ClickOnIcon();
  });
  iconAnim& shake = holder.gameObject().addComponent<iconAnim>();
  shake.anim._Type = AnimType::shake;
  shake.anim.images.emplace_back(&holder.gameObject());
  return root;
}

}  // namespace tempest
