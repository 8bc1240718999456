/*
 * Builds the fighter selection canvas and wires it to a SelectFighter component on the root. Two
 * helpers do the repeated work: one makes a side's picture panel, called once for the player and
 * once for the enemy, and the other makes one card of the grid. The builder stores the widgets
 * they return in SelectFighter, then adds the step buttons. Widgets that depend on the current
 * choice, such as locks, frames, tags and the "?" pictures, start inactive.
 */
#include "content/screens/SelectFighterScreen.h"

#include <string>

#include "content/kit/MenuFighters.h"
#include "content/kit/MenuKit.h"
#include "content/roster/Roster.h"
#include "look/FighterPortrait.h"
#include "modes/SelectFighter.h"
#include "platform/core/GameObject.h"
#include "shell/ButtonHandle.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

// Cards sit on a step of 104 + 12 = 116, both across and down.
constexpr float kCard = 104, kCardGap = 12;
constexpr int kColumns = 4;
constexpr float kPictureWidth = 300, kPictureHeight = 440;

// Padlock in small units around the centre. The body runs from y -0.85 to 0.15, so the half-circle
// shackle, centred at 0.15, stands on its top edge, and the keyhole at -0.35 is at mid height.
std::vector<Shape> lockIcon() {
  const Stroke line{Color::hex(0x1a0f2e), 0.12f};
  return {Shape::arc({0, 0.15f}, 0.42f, 0, 180, 0.2f, Color::hex(0xc9c2e8)),
          Shape::rect({-0.62f, -0.85f, 1.24f, 1.0f}, Color::hex(0xffc93a), line, 0.18f),
          Shape::circle({0, -0.35f}, 0.14f, Color::hex(0x5a3a06))};
}

// One side's picture: a panel with the live render, the "?" of the random card, and
// the fighter's name under it.
struct Side {
  // Plain pointers to widgets under the root: this struct owns nothing and only carries them from
  // side() to the builder.
  Image* picture;
  GameObject* random;
  Text* name;
};

// Lays out the left or right panel from one set of numbers: `right` flips the anchor, the pivot
// and the sign of the margin together, so the panels mirror each other. All three must change as
// one, or a panel leaves its edge.
Side side(GameObject& root, const std::string& prefix, bool right) {
  const float x = right ? -kSafeMargin : kSafeMargin;
  Image& frame = panel(root, prefix + "Panel",
                       Place::at({right ? 1.0f : 0.0f, 0.5f}, {x, 6}, {kPictureWidth, kPictureHeight},
                                 {right ? 1.0f : 0.0f, 0.5f}));
  frame.color = Color::hex(0x1a1240);  // opaque: cheaper to fill than a blend
  GameObject& f = frame.gameObject();
  frame.outline = {Color::hex(right ? 0xff5a6a : 0x5ab4ff, 0.9f), 3};
  // At the display's own size, so at 720p the picture is copied pixel for pixel.
  Image& picture = ui::image(f, prefix + "_rawImg", Place::at({0.5f, 0.5f}, {0, 30}, {kDisplayPictureWidth, kDisplayPictureHeight}),
                             Color::white());
  picture.raycastTarget = false;
  Text& random = ui::text(f, "txtRandom", Place::at({0.5f, 0.5f}, {0, 10}, {200, 200}), "?", 150,
                          kTitle);
  random.outlineWidth = 5;
  // Hidden at first, as the "?" sits over the live picture.
  random.gameObject().setActive(false);
  Text& name = ui::text(f, "txtName", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 34}, {-24, 52}}, "", 32, kBody);
  name.outlineWidth = 2;
  name.bestFit = true;
  Text& tag = ui::text(f, "txtSide", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 4}, {-24, 32}}, right ? "OPPONENT" : "YOU", 22,
                       right ? Color::hex(0xff8a8a) : Color::hex(0x8ad0ff));
  tag.outlineWidth = 2;
  return {&picture, &random.gameObject(), &name};
}

// Makes one grid card and fills in its Character_Select. The cell comes from the index: 6 gives
// column 2, row 1, so x = 232 and y = -116, with y going down from the grid's top left corner.
Character_Select& card(GameObject& grid, int index, CharacterIDs id) {
  const int col = index % kColumns, row = index / kColumns;
  const float x = static_cast<float>(col) * (kCard + kCardGap), y = -static_cast<float>(row) * (kCard + kCardGap);
  const bool random = id == CharacterIDs::randomchar;
  // The enum member's name serves twice: in the object's name and as char_id. The name shown to
  // the player is displayName, set separately below.
  const std::string name(enumName(id));
  ui::ButtonStyle s = secondaryStyle();
  // Flat and without a shadow: sixteen of them are drawn every frame.
  s.color = Color::hex(0x2a1f66);
  s.colorBottom = s.color;
  s.cornerRadius = 20;
  // Part of the flat look: the equal gradient colours above and this zero offset go together.
  s.shadowOffset = {0, 0};
  Button& b = ui::button(grid, "card_" + name, Place::at({0, 1}, {x, y}, {kCard, kCard}, {0, 1}), "", s);
  // A fighter's portrait tint shows what cannot be chosen; the random card dims.
  b.disabledOpacity = random ? 0.55f : 1.0f;
  b.disabledTint = {0.8f, 0.8f, 0.86f, 1};
  GameObject& o = b.gameObject();
  Character_Select& c = o.addComponent<Character_Select>();
  c.char_id = name;
  c.btn = &b;
  Image& avatar = ui::image(o, "img_avatar", Place::fill(8), Color::white());
  // The avatar covers most of the card, so it must let touches through to the button beneath.
  avatar.raycastTarget = false;
  // The random card has no portrait to draw, so it gets a coloured ellipse with a "?" instead.
  if (random) {
    avatar.shape = ImageShape::ellipse;
    avatar.color = Color::hex(0x4a32b8);
    Text& q = ui::text(avatar.gameObject(), "txtRandom", Place::fill(), "?", 56, kTitle);
    q.outlineWidth = 3;
    c.displayName = "RANDOM";
  } else {
    // 88 is what the inset of 8 on each side leaves of a 104 card, so a change to kCard or the
    // inset should change this too.
    avatar.picture = look::makeFighterPortrait(id, 88);
    c.displayName = std::string(FighterDisplayName(id));
  }
  c.img_avatar = &avatar;
  GameObject& lock = ui::widget(o, "imgLock", Place::at({1, 0}, {-18, 18}, {30, 30}));
  lock.addComponent<ShapeGraphic>(lockIcon());
  lock.setActive(false);
  c.imgLock = &lock;
  // The negative inset draws the gold frame 5 outside the card, within the gap of 12, so it does
  // not reach the next card.
  Image& frame = ui::image(o, "imgFrame", Place::fill(-5), Color::clear());
  frame.shape = ImageShape::roundedRect;
  frame.cornerRadius = 24;
  frame.outline = {Color::hex(0xffd45a), 5};
  frame.raycastTarget = false;
  frame.gameObject().setActive(false);
  // Stored as the GameObject, not the Image, so the whole frame is switched on and off at once.
  c.imgFrame = &frame.gameObject();
  Image& tag = ui::panel(o, "imgTag", Place::at({0.5f, 1}, {0, 2}, {64, 26}), Color::hex(0x2a62d6), 12);
  tag.raycastTarget = false;
  ui::text(tag.gameObject(), "txtTag", Place::fill(), "YOU", 18, Color::white()).outlineWidth = 1.5f;
  tag.gameObject().setActive(false);
  c.imgTag = &tag.gameObject();
  return c;
}

}  // namespace

GameObject& BuildSelectFighterScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "selectfighter");
  SelectFighter& select = root.addComponent<SelectFighter>();
  select.ClaimInstance();
  // The heading doubles as the step text: SelectFighter keeps a pointer to it, and this caption is
  // only its starting value.
  select.txtStep = &title(root, "CHOOSE YOUR FIGHTER");
  Text& mode = ui::text(root, "txtMode", Place::at({0.5f, 1}, {0, -kSafeMargin - 98}, {600, 34}), "", 24, kDim);
  mode.outlineWidth = 1.5f;
  select.txtMode = &mode;

  ButtonHandle& back = backButton(root);
  back.mType = ButtonID::none;  // the screen's own back: the enemy step returns to the player's step
  // With its id set to none, the button is handed to SelectFighter directly as btnBack.
  select.btnBack = back.gameObject().getComponent<Button>();

  const Side player = side(root, "player", false);
  const Side enemy = side(root, "enemy", true);
  select.player_rawImg = player.picture;
  select.player_random = player.random;
  select.txtPlayerName = player.name;
  select.enemy_rawImg = enemy.picture;
  select.enemy_random = enemy.random;
  select.txtEnemyName = enemy.name;

  // 4 * 104 + 3 * 12 = 452. The widget is square because sixteen cards fill four rows of four; a
  // longer roster would run out below it.
  const float gridSize = kColumns * kCard + (kColumns - 1) * kCardGap;
  GameObject& grid = ui::widget(root, "Cards", Place::at({0.5f, 0.5f}, {0, -30}, {gridSize, gridSize}));
  int index = 0;
  // Roster order decides both the cell and the position in charsSelect. The index moves on after
  // each card, so the random card below takes the next free cell.
  for (const RosterEntry& entry : Roster()) select.charsSelect.emplace_back(&card(grid, index++, entry.id));
  select.charsSelect.emplace_back(&card(grid, index, CharacterIDs::randomchar));

  ui::ButtonStyle primary;
  primary.labelSize = 40;
  primary.cornerRadius = 26;
  // All three step buttons share this one place, so no more than one should be active at a time.
  const Place action = Place::at({1, 0}, {-kSafeMargin, kSafeMargin}, {kPictureWidth, 96}, {1, 0});
  select.btnChoose = &ui::button(root, "btnChoose", action, "CHOOSE", primary);
  ui::ButtonStyle fight = primary;
  fight.color = Color::hex(0xff6a5a);
  fight.colorBottom = Color::hex(0xd6283a);
  fight.labelOutlineColor = Color::hex(0x4a0a14);
  select.btnFight = &ui::button(root, "btnFight", action, "FIGHT!", fight);
  select.btnJoinTour = &ui::button(root, "btnJoinTour", action, "JOIN", primary);
  // CHOOSE is the button left active for the first step; the other two start hidden under the same
  // spot.
  select.btnFight->gameObject().setActive(false);
  select.btnJoinTour->gameObject().setActive(false);
  return root;
}

}  // namespace tempest
