#include "content/fight/GameplayScreen.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/fight/Joystick.h"
#include "content/kit/Controls.h"
#include "content/roster/Roster.h"
#include "look/FighterPortrait.h"
#include "foundation/Enums.h"
#include "match/GamePlay.h"
#include "match/ScreenZones.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Painter.h"
#include "platform/render/Shape.h"
#include "platform/ui/UiBuilder.h"

namespace tempest {

namespace {

using ui::Place;

constexpr Color kOutline = Color::hex(0x0b0716);
constexpr Color kHpBack = Color::hex(0x1b1030, 0.92f);
constexpr Color kKiFill = Color::hex(0x36e4ff);
constexpr Color kKiFillBottom = Color::hex(0x1a8fd8);

// --- icons, in the (-1,-1)..(1,1) square of ShapeGraphic ---

std::vector<Vec2> star(int points, float outer, float inner, float turnDegrees = 90) {
  std::vector<Vec2> p;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float a = (turnDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDeg2Rad;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

std::vector<Shape> attackIcon() {
  const Stroke line{kOutline, 0.09f};
  return {Shape::polygon(star(8, 0.95f, 0.5f, 90), Color::hex(0xfff1a8), line),
          Shape::polygon(star(8, 0.55f, 0.3f, 112), Color::hex(0xffffff))};
}

std::vector<Shape> blockIcon() {
  const Stroke line{kOutline, 0.09f};
  std::vector<Vec2> shield{{-0.68f, 0.72f}, {0.0f, 0.9f}, {0.68f, 0.72f}, {0.62f, 0.0f}, {0.0f, -0.88f}, {-0.62f, 0.0f}};
  std::vector<Vec2> band{{-0.08f, 0.8f}, {0.08f, 0.8f}, {0.08f, -0.7f}, {-0.08f, -0.7f}};
  return {Shape::polygon(shield, Color::hex(0xd9e6ff), line), Shape::polygon(band, Color::hex(0x6f8fd6))};
}

std::vector<Shape> chargeIcon() {
  const Stroke line{kOutline, 0.08f};
  std::vector<Vec2> flame{{0.0f, 0.95f}, {0.28f, 0.45f}, {0.62f, 0.2f}, {0.58f, -0.42f}, {0.2f, -0.85f},
                          {-0.2f, -0.85f}, {-0.58f, -0.42f}, {-0.62f, 0.2f}, {-0.3f, 0.5f}};
  std::vector<Vec2> core{{0.0f, 0.35f}, {0.28f, -0.2f}, {0.12f, -0.62f}, {-0.12f, -0.62f}, {-0.28f, -0.2f}};
  return {Shape::glow({0, -0.1f}, {1.0f, 1.0f}, Color::hex(0xffd23a, 0.5f)),
          Shape::polygon(flame, Color::hex(0xffd84a), line), Shape::polygon(core, Color::hex(0xfffbe0))};
}

std::vector<Shape> kiIcon() {
  return {Shape::glow({0, 0}, {0.95f, 0.95f}, Color::hex(0x7ff3ff, 0.7f)),
          Shape::circle({0, 0}, 0.5f, Paint::radial({-0.15f, 0.15f}, 0.6f, Color::hex(0xffffff), Color::hex(0x35d7ff)),
                        Stroke{kOutline, 0.08f}),
          Shape::arc({0, 0}, 0.72f, 20, 80, 0.08f, Color::hex(0xe6fdff)),
          Shape::arc({0, 0}, 0.72f, 200, 80, 0.08f, Color::hex(0xe6fdff))};
}

std::vector<Shape> flashIcon() {
  std::vector<Vec2> bolt{{0.18f, 0.95f}, {-0.5f, -0.08f}, {-0.06f, -0.08f}, {-0.26f, -0.95f},
                         {0.52f, 0.14f}, {0.08f, 0.14f}};
  return {Shape::glow({0, 0}, {0.9f, 0.9f}, Color::hex(0xc88bff, 0.55f)),
          Shape::polygon(bolt, Color::hex(0xf3e6ff), Stroke{kOutline, 0.08f})};
}

std::vector<Shape> pauseIcon() {
  return {Shape::rect({-0.5f, -0.58f, 0.34f, 1.16f}, Color::white(), {}, 0.1f),
          Shape::rect({0.16f, -0.58f, 0.34f, 1.16f}, Color::white(), {}, 0.1f)};
}

std::vector<Shape> pushIcon() {
  const Stroke line{kOutline, 0.07f};
  auto chevron = [&](float x) {
    return Shape::polygon({{x - 0.3f, 0.55f}, {x + 0.05f, 0.55f}, {x + 0.42f, 0.0f}, {x + 0.05f, -0.55f},
                           {x - 0.3f, -0.55f}, {x + 0.07f, 0.0f}},
                          Color::white(), line);
  };
  return {chevron(-0.45f), chevron(0.15f)};
}

ShapeGraphic& icon(GameObject& parent, std::vector<Shape> shapes, float inset) {
  GameObject& o = ui::widget(parent, "Icon", Place::fill(inset));
  auto& g = o.addComponent<ShapeGraphic>(std::move(shapes));
  return g;
}

// A round hold button: press → op(true), release → op(false). Its touch area is its
// circle, `diameter` across, with its bottom left corner at `corner` in the parent.
Button& holdButton(GameObject& parent, const std::string& name, Vec2 corner, float diameter, Color top,
                   Color bottom, std::vector<Shape> shapes, const std::string& label, GamePlay& hud,
                   void (GamePlay::*op)(bool)) {
  GameObject& o = ui::widget(parent, name, Place::at({0, 0}, corner, {diameter, diameter}, {0, 0}));
  auto& img = o.addComponent<Image>();
  img.shape = ImageShape::ellipse;
  img.color = top;
  img.gradient = true;
  img.colorBottom = bottom;
  img.outline = {kOutline, 4};
  img.shadowOffset = {0, 5};
  img.glowColor = top.withAlpha(0.25f);
  img.glowSize = 10;
  auto& b = o.addComponent<Button>();
  b.clickSound = [] {};
  b.pressedScale = 0.9f;
  Ref<GamePlay> self(&hud);
  b.onPress.addListener([self, op] {
    if (self) ((*self).*op)(true);
  });
  b.onRelease.addListener([self, op] {
    if (self) ((*self).*op)(false);
  });
  // The icon in the upper part, the name below it, inside the circle.
  GameObject& art = ui::widget(o, "Icon", Place::at({0.5f, 0.5f}, {0, diameter * 0.12f}, Vec2(diameter * 0.5f)));
  art.addComponent<ShapeGraphic>(std::move(shapes));
  Text& t = ui::text(o, "Label", Place::at({0.5f, 0.5f}, {0, -diameter * 0.24f}, {diameter * 0.92f, 20}), label,
                     diameter > 100 ? 21.0f : 16.0f);
  t.outlineWidth = 2.5f;
  t.outlineColor = kOutline;
  return b;
}

// A big word that scales in: outlined, with a glow behind (ready/go, KO, banners).
GameObject& bigWord(GameObject& parent, const std::string& name, const std::string& word, float size, Color color,
                    Color glow, Vec2 position = {0, 40}) {
  GameObject& o = ui::widget(parent, name, Place::at({0.5f, 0.5f}, position, {900, size * 1.4f}));
  auto& halo = o.addComponent<Image>();
  halo.color = Color::clear();
  halo.shape = ImageShape::ellipse;
  halo.glowColor = glow;
  halo.glowSize = size * 0.35f;
  halo.raycastTarget = false;
  Text& t = ui::text(o, "Text", Place::fill(), word, size, color);
  t.outlineWidth = size * 0.06f;
  t.outlineColor = kOutline;
  t.shadowOffset = {0, size * 0.06f};
  return o;
}

struct SideWidgets {
  Image* avatar = nullptr;
  Text* name = nullptr;
  Image* hp = nullptr;
  Image* ki = nullptr;
};

// A widget of the top bar running from `fromSide` in from the screen's side (left,
// or right when `right`) to `toCentre` short of the screen's centre, `top` down from
// the top: it grows and shrinks with the screen's width, and the two sides never meet.
Place span(bool right, float fromSide, float toCentre, float top, float height) {
  if (right) return {{0.5f, 1}, {1, 1}, {1, 1}, {-fromSide, -top}, {-(fromSide + toCentre), height}};
  return {{0, 1}, {0.5f, 1}, {0, 1}, {fromSide, -top}, {-(fromSide + toCentre), height}};
}

// Half the pause button's touch area and a gap: where the bars of each side end.
constexpr float kBarsToCentre = zones::kMinTouch * 0.5f + 10.0f;
constexpr float kAvatar = 88.0f;
constexpr float kBarsFromSide = zones::kSafeSide + kAvatar + 12.0f;
constexpr float kKiLabel = 34.0f;

// One side of the top bar; `right` mirrors it to the top right corner. Everything
// stays inside the safe margins and the top zone.
SideWidgets sideOfTopBar(GameObject& top, bool right, const std::string& suffix) {
  const float s = right ? -1.0f : 1.0f;
  const Vec2 anchor{right ? 1.0f : 0.0f, 1.0f};
  const Vec2 pivot{right ? 1.0f : 0.0f, 1.0f};
  SideWidgets w;

  Image& frame = ui::image(top, "avatarFrame" + suffix,
                           Place::at(anchor, {s * zones::kSafeSide, -zones::kSafeEdge}, {kAvatar, kAvatar}, pivot),
                           Color::hex(0x2a1b4a));
  frame.shape = ImageShape::ellipse;
  frame.outline = {Color::hex(0xffd54a), 4};
  frame.shadowOffset = {0, 4};
  frame.raycastTarget = false;
  w.avatar = &ui::image(frame.gameObject(), "avatar_" + std::string(right ? "enemy" : "player"), Place::fill(6),
                        Color::white());
  w.avatar->shape = ImageShape::ellipse;
  w.avatar->raycastTarget = false;

  w.name = &ui::text(top, "txtName" + suffix, span(right, kBarsFromSide + 6, kBarsToCentre, 12, 24), "", 20);
  w.name->align = right ? HAlign::right : HAlign::left;
  w.name->outlineWidth = 2.5f;
  w.name->outlineColor = kOutline;

  Image& hpBack = ui::bar(top, "hpBack" + suffix, span(right, kBarsFromSide, kBarsToCentre, 38, 30),
                          Color::hex(0x3ee05a), kHpBack);
  hpBack.raycastTarget = false;
  w.hp = hpBack.gameObject().find("Fill")->getComponent<Image>();
  w.hp->gameObject().setName(right ? "hpEnemyBar" : "hpPlayerBar");
  w.hp->fillOrigin = right ? 1 : 0;

  // The Ki bar, shorter, and its label at its inner end, by the pause button.
  Image& kiBack = ui::bar(top, "powerBack" + suffix,
                          span(right, kBarsFromSide, kBarsToCentre + kKiLabel + 6, 76, 20), kKiFill, kHpBack);
  kiBack.raycastTarget = false;
  w.ki = kiBack.gameObject().find("Fill")->getComponent<Image>();
  w.ki->gameObject().setName(right ? "powerEnemyBar" : "powerPlayerBar");
  w.ki->fillOrigin = right ? 1 : 0;
  w.ki->gradient = true;
  w.ki->colorBottom = kKiFillBottom;
  w.ki->fillAmount = 0;

  Text& kiLabel = ui::text(top, "kiLabel" + suffix,
                           Place::at({0.5f, 1}, {-s * kBarsToCentre, -72}, {kKiLabel, 26}, {right ? 0.0f : 1.0f, 1}),
                           "KI", 18, kKiFill);
  kiLabel.outlineWidth = 2;
  kiLabel.outlineColor = kOutline;
  kiLabel.align = right ? HAlign::left : HAlign::right;
  return w;
}

// Under each side's bars, just below the top zone.
Text& hitCounter(GameObject& root, const std::string& name, bool right) {
  Text& t = ui::text(root, name, span(right, kBarsFromSide, 16, zones::kTopZone + 4, 64), "", 46,
                     Color::hex(0xffe14d));
  t.align = right ? HAlign::right : HAlign::left;
  t.outlineWidth = 3.5f;
  t.outlineColor = Color::hex(0x4a1206);
  t.shadowOffset = {0, 3};
  t.gameObject().setActive(false);
  return t;
}

}  // namespace

TexturePtr MakeFighterPortrait(const std::string& fighterName, int size) {
  return look::makeFighterPortrait(parseEnum<CharacterIDs>(fighterName).value_or(CharacterIDs::noname), size);
}

GamePlay& BuildGameplayScreen(Scene& scene, GameObject* parent) {
  GameObject& root = parent ? ui::widget(*parent, "gameplay", Place::fill())
                            : ui::canvas(scene, "gameplay", ui::CanvasDef{.sortingOrder = 10});
  root.setActive(false);
  auto& hud = root.addComponent<GamePlay>();
  hud.controls = GameControls();

  // Top bar: a soft dark band for legibility, both sides, the pause button.
  GameObject& top = ui::widget(root, "topBar", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, zones::kTopZone}});
  Image& band = ui::image(top, "band", Place::fill(), Color::hex(0x05030c, 0.55f));
  band.gradient = true;
  band.colorBottom = Color::hex(0x05030c, 0.0f);
  band.raycastTarget = false;
  const SideWidgets player = sideOfTopBar(top, false, "Player");
  const SideWidgets enemy = sideOfTopBar(top, true, "Enemy");
  hud.avatar_player = player.avatar;
  hud.avatar_enemy = enemy.avatar;
  hud.txtNamePlayer = player.name;
  hud.txtNameEnemy = enemy.name;
  hud.hpPlayerBar = player.hp;
  hud.hpEnemyBar = enemy.hp;
  hud.powerPlayerBar = player.ki;
  hud.powerEnemyBar = enemy.ki;

  // The pause button: a round face inside a touch area of the smallest touch size.
  GameObject& pauseArea =
      ui::widget(top, "btnPause", Place::at({0.5f, 1}, {0, -zones::kSafeEdge}, Vec2(zones::kMinTouch), {0.5f, 1}));
  pauseArea.addComponent<Image>().color = Color::clear();
  Button& pause = pauseArea.addComponent<Button>();
  Image& pauseFace = ui::image(pauseArea, "Face", Place::at({0.5f, 0.5f}, {0, 0}, {68, 68}), Color::hex(0x4b3a8c));
  pauseFace.shape = ImageShape::ellipse;
  pauseFace.gradient = true;
  pauseFace.colorBottom = Color::hex(0x2a1f5a);
  pauseFace.outline = {kOutline, 4};
  pauseFace.shadowOffset = {0, 5};
  pauseFace.raycastTarget = false;
  icon(pauseFace.gameObject(), pauseIcon(), 18);
  hud.btnPause = &pause;
  hud.topBar = &top;

  // Hit counters under each side's bars.
  hud.txtHitCharacter = &hitCounter(root, "txtHitCharacter", false);
  hud.txtHitEnemy = &hitCounter(root, "txtHitEnemy", true);

  // The control panels sit in the bottom corners, inside the safe margins and the
  // bottom zone; they let the fight show through a little.
  // Bottom left: the stick area, a square touch area around the ring.
  constexpr float kStick = 200.0f;
  GameObject& left =
      ui::widget(root, "bottomL", Place::at({0, 0}, {zones::kSafeSide, zones::kSafeEdge}, Vec2(kStick), {0, 0}));
  left.addComponent<CanvasGroup>().alpha = 0.85f;
  GameObject& stickArea = ui::widget(left, "stick", Place::fill());
  auto& hitArea = stickArea.addComponent<Image>();
  hitArea.color = Color::clear();
  Image& ring = ui::image(stickArea, "ring", Place::at({0.5f, 0.5f}, {0, 0}, {124, 124}), Color::hex(0xffffff, 0.1f));
  ring.shape = ImageShape::ellipse;
  ring.outline = {Color::hex(0xe8e0ff, 0.75f), 4};
  ring.glowColor = Color::hex(0x8f7bff, 0.18f);
  ring.glowSize = 16;
  ring.raycastTarget = false;
  Image& knob = ui::image(stickArea, "knob", Place::at({0.5f, 0.5f}, {0, 0}, {62, 62}), Color::hex(0xf4f0ff));
  knob.shape = ImageShape::ellipse;
  knob.gradient = true;
  knob.colorBottom = Color::hex(0x9d8ce0);
  knob.outline = {kOutline, 3};
  knob.shadowOffset = {0, 4};
  knob.raycastTarget = false;
  hud.joystick = &AttachCircleControl(stickArea, *knob.gameObject().getComponent<RectTransform>());
  hud.bottomL = &left;

  // Bottom right: attack, the largest, in the corner; block and flash combo beside
  // it, charge and Ki further in, each pair one above the other (Ki over charge, for
  // the ultimate). Every touch area is a circle of at least the smallest touch
  // size, and no two of their squares overlap.
  constexpr float kAttack = 136.0f, kSmall = 100.0f, kGap = 8.0f;
  constexpr Vec2 kCluster{kAttack + 2 * (kSmall + kGap), 2 * kSmall + kGap};
  GameObject& right =
      ui::widget(root, "bottomR", Place::at({1, 0}, {-zones::kSafeSide, zones::kSafeEdge}, kCluster, {1, 0}));
  right.addComponent<CanvasGroup>().alpha = 0.85f;
  holdButton(right, "btnAttack", {kCluster.x - kAttack, 0}, kAttack, Color::hex(0xff6a3d), Color::hex(0xc8261c),
             attackIcon(), "ATTACK", hud, &GamePlay::OnAttack);
  struct Small {
    const char* name;
    Vec2 corner;
    Color top, bottom;
    std::vector<Shape> shapes;
    const char* label;
    void (GamePlay::*op)(bool);
  };
  const float inner = kCluster.x - kAttack - kGap - kSmall, outer = 0, upper = kSmall + kGap;
  const std::array<Small, 4> smalls{{
      {"btnBlock", {inner, 0}, Color::hex(0x7aa0ff), Color::hex(0x34509e), blockIcon(), "BLOCK", &GamePlay::OnBlock},
      {"btnFlash", {inner, upper}, Color::hex(0xb477ff), Color::hex(0x5b2aa8), flashIcon(), "FLASH",
       &GamePlay::OnFlashCombo},
      {"btnCharge", {outer, 0}, Color::hex(0xffc83a), Color::hex(0xcf7a0c), chargeIcon(), "CHARGE", &GamePlay::OnPower},
      {"btnKi", {outer, upper}, Color::hex(0x43d9ff), Color::hex(0x1378b8), kiIcon(), "KI", &GamePlay::OnUltimate},
  }};
  for (const Small& s : smalls) holdButton(right, s.name, s.corner, kSmall, s.top, s.bottom, s.shapes, s.label, hud, s.op);
  hud.bottomR = &right;

  // The push button of a clash: low between the panels, just left of the action
  // buttons, where the right thumb reaches it, inside the bottom zone (the camera
  // keeps the fighters, their beams and where the beams meet above it). It keeps
  // clear of both panels, which a tap on it brings back.
  constexpr float kPush = 150.0f;
  ui::ButtonStyle pushStyle;
  pushStyle.shape = ImageShape::ellipse;
  pushStyle.color = Color::hex(0xffb02e);
  pushStyle.colorBottom = Color::hex(0xe2461a);
  pushStyle.outline = {kOutline, 5};
  pushStyle.labelSize = 36;
  pushStyle.labelOutline = 3.5f;
  Button& push = ui::button(root, "btnPush",
                            Place::at({1, 0}, {-(zones::kSafeSide + kCluster.x + 24), zones::kSafeEdge + 24},
                                      Vec2(kPush), {1, 0}),
                            "", pushStyle);
  if (auto* img = push.gameObject().getComponent<Image>()) {
    img->glowColor = Color::hex(0xffa020, 0.45f);
    img->glowSize = 22;
  }
  GameObject& pushIconObj = ui::widget(push.gameObject(), "Arrows", Place::at({0.5f, 0.5f}, {0, 24}, {72, 48}));
  pushIconObj.addComponent<ShapeGraphic>(pushIcon());
  Text& pushLabel = ui::text(push.gameObject(), "Label", Place::at({0.5f, 0.5f}, {0, -22}, {140, 42}), "PUSH!", 34);
  pushLabel.outlineWidth = 3.5f;
  pushLabel.outlineColor = Color::hex(0x4a1206);
  push.gameObject().setActive(false);
  hud.btnPush = &push;

  // The big words.
  hud.imgReadyGo = {&bigWord(root, "imgReady", "READY", 130, Color::hex(0xfff3c4), Color::hex(0xffa42e, 0.55f)),
                    &bigWord(root, "imgGo", "GO!", 170, Color::hex(0xffe14d), Color::hex(0xff5a1f, 0.6f))};
  for (const Ref<GameObject>& img : hud.imgReadyGo) img->setActive(false);
  hud.imgKO = &bigWord(root, "imgKO", "K.O.", 190, Color::hex(0xff4a3a), Color::hex(0xffffff, 0.55f));
  hud.youWin = &bigWord(root, "youWin", "YOU WIN!", 140, Color::hex(0xffd84a), Color::hex(0xffb020, 0.6f));
  hud.youLose = &bigWord(root, "youLose", "YOU LOSE", 140, Color::hex(0xb8c6ff), Color::hex(0x3f5cff, 0.5f));
  hud.imgKO->setActive(false);
  hud.youWin->setActive(false);
  hud.youLose->setActive(false);

  // Shown while paused without a pause dialog; touches pass through to the pause button.
  Image& paused = ui::image(root, "objPaused", Place::fill(), Color::hex(0x05030c, 0.55f));
  paused.raycastTarget = false;
  Text& pausedWord = ui::text(paused.gameObject(), "Text", Place::at({0.5f, 0.5f}, {0, 30}, {800, 120}), "PAUSED", 96,
                              Color::hex(0xf4f0ff));
  pausedWord.outlineWidth = 5;
  pausedWord.outlineColor = kOutline;
  Text& pausedHint = ui::text(paused.gameObject(), "Hint", Place::at({0.5f, 0.5f}, {0, -50}, {900, 40}),
                              "press P or the pause button to resume", 26, Color::hex(0xd8d0f0));
  pausedHint.outlineWidth = 2.5f;
  pausedHint.outlineColor = kOutline;
  paused.gameObject().setActive(false);
  hud.objPaused = &paused.gameObject();

  // Survival: the round that comes next, between the beaten enemy's K.O. and the
  // next one's arrival; high in the fight window, above where the fighters stand.
  Text& round = ui::text(root, "txtRound", Place::at({0.5f, 0.5f}, {0, 110}, {840, 110}), "", 84,
                         Color::hex(0xfff3c4));
  round.outlineWidth = 5;
  round.outlineColor = kOutline;
  round.shadowOffset = {0, 5};
  round.bestFit = true;
  round.gameObject().setActive(false);
  hud.txtRound = &round;

  // Who won, once the banners are gone and nothing else takes over; in the fight
  // window, above the bottom zone and inside the side margins at every aspect.
  GameObject& result = ui::widget(root, "objResult", Place::at({0.5f, 0.5f}, {0, 30}, {840, 200}));
  Text& winner = ui::text(result, "txtResult", Place::at({0.5f, 1}, {0, 0}, {840, 110}, {0.5f, 1}), "", 88,
                          Color::hex(0xffd84a));
  winner.outlineWidth = 5;
  winner.outlineColor = kOutline;
  winner.shadowOffset = {0, 5};
  winner.bestFit = true;
  Text& detail = ui::text(result, "txtResultDetail", Place::at({0.5f, 1}, {0, -112}, {840, 44}, {0.5f, 1}), "", 34,
                          Color::hex(0xf4f0ff));
  detail.outlineWidth = 3;
  detail.outlineColor = kOutline;
  detail.bestFit = true;
  result.setActive(false);
  hud.objResult = &result;
  hud.txtResult = &winner;
  hud.txtResultDetail = &detail;

  // What the fight command shows once a fight has ended in a window: the whole
  // screen is its tap target, its line sits under the result.
  GameObject& again = ui::widget(root, "btnFightAgain", Place::fill());
  again.addComponent<Image>().color = Color::clear();
  Button& againButton = again.addComponent<Button>();
  againButton.pressedScale = 1.0f;
  Text& againText = ui::text(again, "txtFightAgain", Place::at({0.5f, 0.5f}, {0, -90}, {840, 44}),
                             "tap, or press Enter, to fight again", 30, Color::white());
  againText.outlineWidth = 3;
  againText.outlineColor = kOutline;
  againText.bestFit = true;
  again.setActive(false);

  // Portraits of every fighter, for the avatars.
  for (int id = 1; id <= 15; ++id) {
    const std::string name(enumName(static_cast<CharacterIDs>(id)));
    hud.portraits.emplace_back(name, MakeFighterPortrait(name));
    hud.displayNames.emplace_back(name, std::string(FighterDisplayName(static_cast<CharacterIDs>(id))));
  }
  return hud;
}

}  // namespace tempest
