/*
 * Builds the home and settings screens as widget trees and connects them to the components that
 * run them. Home is laid out from anchors at the screen's corners, centre and bottom edge; its
 * quick fight button carries a component of its own, while its other buttons carry a ButtonID. The
 * builders read no profile data: the player's name and balances are written by HomeTopBar each
 * time home is shown. The components reach their widgets through fields set here, so a widget that
 * is replaced must be assigned again.
 */
#include "content/screens/MenuScreens.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "content/kit/CurrencyBar.h"
#include "content/kit/MenuFighters.h"
#include "content/kit/MenuKit.h"
#include "economy/Home.h"
#include "look/FighterPortrait.h"
#include "look/LookBuilders.h"
#include "platform/core/GameObject.h"
#include "platform/render/Shape.h"
#include "modes/QuickFight.h"
#include "profile/UserManager.h"
#include "shell/ButtonHandle.h"
#include "shell/FighterPictures.h"
#include "shell/Settings.h"
#include "shell/SoundManager.h"
#include "shell/UIScreen.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

// --- drawn currency icons, in the (-1,-1)..(1,1) square ---

std::vector<Shape> gearIcon() {
  std::vector<Vec2> teeth;
  constexpr int kTeeth = 8;
  // Each tooth takes four points, two on the outer radius and two on the inner. With 32 points the
  // step is 11.25 degrees: points 0 and 1 are the first tip, 2 and 3 the gap after it, and point 4
  // starts the next tooth at 45 degrees.
  for (int i = 0; i < kTeeth * 4; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f * 2 / (kTeeth * 4);
    const float r = (i % 4 == 0 || i % 4 == 1) ? 0.92f : 0.68f;
    teeth.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return {Shape::polygon(teeth, Color::hex(0xe6e0ff), Stroke{Color::hex(0x1a0f2e), 0.08f}),
          Shape::circle({0, 0}, 0.3f, Color::hex(0x4a32b8), Stroke{Color::hex(0x1a0f2e), 0.08f})};
}

// Home's live numbers, refreshed each time home is shown.
class HomeTopBar : public ComponentOf<HomeTopBar, UIScreen> {
 public:
  Ref<Text> txtName, txtZeni, txtDiamond;
  void OnShown(const ScreenShown&) override {
    // Each showing of home changes the music track.
    if (SoundManager* sound = sSoundManager()) sound->PlayMusic();
    // Without a user manager the texts keep what they last showed; the music call above has
    // already run by then.
    const UserManager* users = sUserManager();
    if (!users) return;
    if (txtName) txtName->text = users->profiles.mName;
    if (txtZeni) txtZeni->text = std::to_string(users->profiles.mZeni);
    if (txtDiamond) txtDiamond->text = std::to_string(users->profiles.mDiamond);
  }
};

// The live pictures of fighters standing at the screen's sides (0 left, 1 right),
// on a soft glow in their aura colour, under everything else of the screen.
void fighterPictures(GameObject& screen, std::initializer_list<std::pair<CharacterIDs, float>> sides) {
  FighterPictures& pictures = screen.addComponent<FighterPictures>();
  constexpr Vec2 kSize{kDisplayPictureWidth, kDisplayPictureHeight};
  for (const auto& [id, side] : sides) {
    // The sign turns the offset towards the middle of the screen: the left picture's centre lies
    // the margin plus half a width to the right of the left edge, the right one's equally far to
    // the left of the right edge.
    const float inward = side < 0.5f ? 1.0f : -1.0f;
    const Place place = Place::at({side, 0.5f}, {inward * (kSafeMargin + kSize.x / 2), -10}, kSize);
    const std::string name(enumName(id));
    // Made before the picture at the same place, so that it lies behind it. Neither takes part in
    // raycasts, which leaves taps to the buttons.
    auto& glow = ui::widget(screen, "Glow_" + name, place)
                     .addComponent<ShapeGraphic>(std::vector<Shape>{Shape::glow({0, -0.1f}, {1.1f, 0.9f},
                                                                                look::auraColor(id).withAlpha(0.35f))});
    glow.stretch = true;
    glow.raycastTarget = false;
    Image& picture = ui::image(screen, "imgFighter_" + name, place, Color::white());
    picture.raycastTarget = false;
    // The image has only a plain white colour and no picture yet, so it starts disabled;
    // FighterPictures gets its address together with the fighter's id.
    picture.setEnabled(false);
    pictures.pictures.push_back({id, &picture});
  }
}

// The red mark at a button's top-right corner that asks for attention (hidden at first).
GameObject& attentionDot(GameObject& button, std::string name) {
  // The centre sits 8 in from the corner and the radius is 17, so the mark sticks out 9 beyond the
  // button's top and right edges.
  Image& dot = ui::image(button, std::move(name), Place::at({1, 1}, {-8, -8}, {34, 34}), Color::hex(0xff3a4a));
  dot.shape = ImageShape::ellipse;
  dot.outline = {Color::hex(0xfff6d8), 3};
  dot.raycastTarget = false;
  dot.gameObject().setActive(false);
  return dot.gameObject();
}

}  // namespace

GameObject& BuildHomeScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "home");
  HomeTopBar& bar = root.addComponent<HomeTopBar>();
  // This has to stay ahead of the other widgets, because later ones are drawn over earlier ones.
  fighterPictures(root, {{CharacterIDs::tarvo, 0.0f}, {CharacterIDs::pemdo, 1.0f}});

  // Top left: the player's card, leading to the profile.
  ui::ButtonStyle card = secondaryStyle();
  card.color = Color::hex(0x2a1f66);
  card.colorBottom = Color::hex(0x1b1447);
  card.cornerRadius = 24;
  ButtonHandle& profile = idButton(root, "btnProfile", Place::at({0, 1}, {kSafeMargin, -kSafeMargin}, {300, 96}, {0, 1}),
                                   "", ButtonID::detail_profile, card);
  GameObject& p = profile.gameObject();
  Image& avatar = ui::image(p, "imgAvatar", Place::at({0, 0.5f}, {54, 0}, {72, 72}), Color::hex(0xffb627));
  avatar.shape = ImageShape::ellipse;
  avatar.outline = {Color::hex(0x1a0f2e), 3};
  avatar.raycastTarget = false;
  // The default avatar's portrait inside the ring, as on the profile page.
  Image& portrait = ui::image(avatar.gameObject(), "imgPortrait", Place::at({0.5f, 0.5f}, {0, 0}, {62, 62}), Color::white());
  // The 62 here matches the size of the image above; change the two together. The ring behind it
  // is 72 across, which leaves 5 visible all round.
  portrait.picture = look::makeFighterPortrait(CharacterIDs::tarvo, 62);
  portrait.raycastTarget = false;
  // The text stretches with the card instead of having a fixed size: 120 narrower than the card
  // and shifted right by 50. On the 300 wide card it runs from 110 to 290, clear of the avatar,
  // which ends at 90.
  Text& name = ui::text(p, "txtName", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-120, 0}}, "", 28, kBody);
  name.align = HAlign::left;
  name.bestFit = true;
  bar.txtName = &name;

  // Top right: the balances and the settings.
  bar.txtZeni =
      &currencyBar(root, "ZeniBar", Place::at({1, 1}, {-kSafeMargin - 112 - 250 - 20, -kSafeMargin}, {250, 72}, {1, 1}), true);
  // Offsets run leftwards from the margin: the settings button's 96 plus a gap of 16 gives 112.
  // The zeni bar adds this bar's 250 and a gap of 20, so its right edge is 382 in. Widening one of
  // them means moving those to its left.
  bar.txtDiamond =
      &currencyBar(root, "DiamondBar", Place::at({1, 1}, {-kSafeMargin - 112, -kSafeMargin}, {250, 72}, {1, 1}), false);
  ui::ButtonStyle gear = secondaryStyle();
  gear.shape = ImageShape::ellipse;
  gear.labelSize = 44;
  ButtonHandle& settings = idButton(root, "btnSettings", Place::at({1, 1}, {-kSafeMargin, -kSafeMargin}, {96, 96}, {1, 1}),
                                    "", ButtonID::settings, gear);
  ui::widget(settings.gameObject(), "Icon", Place::fill(18)).addComponent<ShapeGraphic>(gearIcon());

  // The name of the game and the main action.
  Text& logo = ui::text(root, "txtLogo", Place::at({0.5f, 0.5f}, {0, 150}, {900, 120}), "TEMPEST DUEL", 84, kTitle);
  logo.outlineWidth = 5;
  logo.outlineColor = Color::hex(0x2a0f3a);
  logo.shadowOffset = {0, 6};
  ui::ButtonStyle play;
  play.labelSize = 44;
  play.cornerRadius = 28;
  idButton(root, "btnPlay", Place::at({0.5f, 0.5f}, {-195, 10}, {360, 120}), "PLAY", ButtonID::selectmode, play);
  // Copied from the play style to keep its corner radius; colours and label size are then
  // replaced.
  ui::ButtonStyle quick = play;
  quick.color = Color::hex(0xff6a5a);
  quick.colorBottom = Color::hex(0xd6283a);
  quick.labelOutlineColor = Color::hex(0x4a0a14);
  quick.labelSize = 38;
  // A plain button with no ButtonID, since the QuickFight component is attached to it directly.
  ui::button(root, "btnQuickFight", Place::at({0.5f, 0.5f}, {195, 10}, {360, 120}), "QUICK FIGHT", quick)
      .gameObject()
      .addComponent<QuickFight>();

  // The bottom row: the meta-game.
  struct Entry {
    const char* name;
    const char* label;
    ButtonID id;
  };
  const Entry row[] = {
      {"btnCharacter", "FIGHTERS", ButtonID::character}, {"btnLuckySpin", "LUCKY SPIN", ButtonID::luckyspin},
      {"btnDailyMission", "MISSIONS", ButtonID::daily_mission}, {"btnShop", "SHOP", ButtonID::shop},
      {"btnBlackMarket", "MARKET", ButtonID::black_market},    {"btnMoreGames", "MORE GAMES", ButtonID::more_games},
  };
  constexpr int kCount = static_cast<int>(std::size(row));
  constexpr float kWidth = 180, kGap = 18;
  // The six buttons of 180 and five gaps of 18 make 1170. The count comes from the table, so a new
  // entry widens the row and keeps it centred.
  const float total = kWidth * kCount + kGap * (kCount - 1);
  Home& home = root.addComponent<Home>();
  for (int i = 0; i < kCount; ++i) {
    // Gives the centre of button i: half the row to the left, half a button back, then 198 a step.
    // The first lands at -495 and the last at 495.
    const float x = -total / 2 + kWidth / 2 + static_cast<float>(i) * (kWidth + kGap);
    ui::ButtonStyle s = secondaryStyle();
    s.labelSize = 24;
    ButtonHandle& b =
        idButton(root, row[i].name, Place::at({0.5f, 0}, {x, kSafeMargin + 50}, {kWidth, 100}), row[i].label, row[i].id, s);
    // The extras are chosen by id, not by position, so the row can be reordered freely. Taking out
    // either entry would leave the matching Home fields unset.
    if (row[i].id == ButtonID::luckyspin) {
      home.luckySpinDot = &attentionDot(b.gameObject(), "luckySpinDot");
      // The timer hangs on the root, not on the button, and reuses its x to stay above it. The
      // button's top is at margin + 100 and the text's lower edge at margin + 106.
      Text& timer = ui::text(root, "txtTimerLuckySpin", Place::at({0.5f, 0}, {x, kSafeMargin + 124}, {kWidth, 36}), "",
                             24, Color::hex(0xffe27a));
      timer.outlineWidth = 2;
      home.txtTimerLuckySpin = &timer;
    } else if (row[i].id == ButtonID::daily_mission) {
      home.dailyMissionDot = &attentionDot(b.gameObject(), "dailyMissionDot");
    }
  }
  return root;
}

GameObject& BuildSettingsScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "settings");
  title(root, "SETTINGS");
  backButton(root);
  Settings& settings = root.addComponent<Settings>();
  Image& p = panel(root, "Panel", Place::at({0.5f, 0.5f}, {0, -30}, {680, 360}));
  // One row a setting: its name on the left, the switch on the right (the off
  // button over the on one).
  struct Row {
    const char* label;
    const char* on;
    const char* off;
    // Addresses of the fields in Settings that receive the two buttons, so that one loop can fill
    // both rows.
    Ref<Button>* onField;
    Ref<Button>* offField;
  };
  const Row rows[] = {
      {"MUSIC", "btnOnBgMusic", "btnOffBgMusic", &settings.btnOnBgMusic, &settings.btnOffBgMusic},
      {"SOUND", "btnOnSound", "btnOffSound", &settings.btnOnSound, &settings.btnOffSound},
  };
  ui::ButtonStyle offStyle = secondaryStyle();
  offStyle.color = Color::hex(0x5a5570);
  offStyle.colorBottom = Color::hex(0x3a3650);
  offStyle.labelSize = 30;
  ui::ButtonStyle onStyle;
  onStyle.color = Color::hex(0x4fdc7a);
  onStyle.colorBottom = Color::hex(0x1f9a4a);
  onStyle.labelOutlineColor = Color::hex(0x0b3a1a);
  // The bound is written by hand and must follow the number of rows in the table.
  for (int i = 0; i < 2; ++i) {
    // The rows are centred at y = 70 and y = -70; at 96 high they leave 44 between them.
    const float y = 70 - 140 * static_cast<float>(i);
    // The visible label is also part of the widget's name, as in txtMUSIC, so rewording it renames
    // the widget.
    Text& label = ui::text(p.gameObject(), std::string("txt") + rows[i].label,
                           Place::at({0.5f, 0.5f}, {-150, y}, {280, 96}), rows[i].label, 36, kBody);
    label.align = HAlign::left;
    *rows[i].onField = &ui::button(p.gameObject(), rows[i].on, Place::at({0.5f, 0.5f}, {170, y}, {200, 96}), "ON", onStyle);
    // Both buttons fill the same spot, so only one of them should be active at a time. The screen
    // is built showing ON, whatever the stored setting is.
    Button& off = ui::button(p.gameObject(), rows[i].off, Place::at({0.5f, 0.5f}, {170, y}, {200, 96}), "OFF", offStyle);
    off.gameObject().setActive(false);
    *rows[i].offField = &off;
  }
  return root;
}

}  // namespace tempest
