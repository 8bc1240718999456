/*
 * Builds four menu pages: the character store, the shop, the black market and the profile. Each
 * builder makes a canvas, puts the page's component on its root, creates the widgets and stores
 * their addresses in the component, which needs them to fill the texts left empty here. These are
 * bare pointers into the page's own widget tree, so a widget must not be removed while its
 * component still uses it. The character store also receives a table of entries and a function
 * that turns one entry into a card; its builder makes no card itself.
 */
#include "content/screens/StoreScreens.h"

#include <string>
#include <vector>

#include "content/kit/CurrencyBar.h"
#include "content/kit/MenuKit.h"
#include "content/roster/Roster.h"
#include "content/screens/MenuScreens.h"
#include "economy/Character_Store.h"
#include "economy/Dialogue_Profile.h"
#include "economy/Shop.h"
#include "economy/TimerBlackMarket.h"
#include "look/FighterPortrait.h"
#include "platform/core/GameObject.h"
#include "platform/render/Shape.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

// The order of the rows is the order in which the entries reach the store. For the lucky spin's
// prize the 0 is a filler, not a price, so the buy type has to be looked at before the number.
constexpr StorePrice kPrices[] = {
    {CharacterIDs::tarvo, BuyTypeStick::zeni, 0},  // owned from the start
    {CharacterIDs::pemdo, BuyTypeStick::zeni, 300},
    {CharacterIDs::zorvak, BuyTypeStick::zeni, 500},
    {CharacterIDs::ozzi, BuyTypeStick::lucky_spin, 0},  // the lucky spin's prize
    {CharacterIDs::nimrel, BuyTypeStick::zeni, 800},
    {CharacterIDs::zorvak1, BuyTypeStick::diamond, 20},
    {CharacterIDs::dravelpink, BuyTypeStick::zeni, 1200},
    {CharacterIDs::dravelemberhorn, BuyTypeStick::diamond, 30},
    {CharacterIDs::kessarinpink, BuyTypeStick::zeni, 1500},
    {CharacterIDs::pemdogreen, BuyTypeStick::zeni, 2000},
    {CharacterIDs::dravelyellow, BuyTypeStick::diamond, 50},
    {CharacterIDs::ozzipurple, BuyTypeStick::zeni, 3000},
    {CharacterIDs::zorvakred, BuyTypeStick::diamond, 80},
    {CharacterIDs::zorvakgreen, BuyTypeStick::zeni, 4000},
    {CharacterIDs::gorm, BuyTypeStick::diamond, 120},
};

constexpr float kCardWidth = 232, kCardHeight = 396, kCardGap = 18;
// Used both as the size asked of the portrait maker and as the side of the picture's box in the
// card, so changing it keeps the two equal.
constexpr int kPortraitSize = 176;

// The top bar at the top right: zeni left of diamonds. Each bar's amount text.
struct TopBar {
  // Set by both forms of topBar().
  Text* zeni;
  // Null when the bar was built without diamonds, so a caller that passes false must not follow
  // it.
  Text* diamond;
};
TopBar topBar(GameObject& root, bool withDiamonds = true) {
  constexpr float w = 220, h = 64;
  // Without diamonds the zeni bar takes the corner itself, so no gap is left where the second bar
  // would be.
  if (!withDiamonds)
    return {&currencyBar(root, "ZeniBar", Place::at({1, 1}, {-kSafeMargin, -kSafeMargin - 16}, {w, h}, {1, 1}), true),
            nullptr};
  // Moved left by the diamond bar's width of 220 and a gap of 16, which puts the two bars side by
  // side at the same height.
  Text& zeni = currencyBar(root, "ZeniBar", Place::at({1, 1}, {-kSafeMargin - w - 16, -kSafeMargin - 16}, {w, h}, {1, 1}),
                           true);
  Text& gems = currencyBar(root, "DiamondBar", Place::at({1, 1}, {-kSafeMargin, -kSafeMargin - 16}, {w, h}, {1, 1}), false);
  return {&zeni, &gems};
}

// The screen's title, left of the top bar.
Text& leftTitle(GameObject& root, std::string value) {
  Text& t = title(root, std::move(value));
  // Replaces the position and size that title() gave, to leave the right side to the currency
  // bars. Both are set on the title's RectTransform, which has to exist, as the result of the
  // lookup is not tested.
  t.gameObject().getComponent<RectTransform>()->setAnchoredPosition({-170, -kSafeMargin - 48});
  t.gameObject().getComponent<RectTransform>()->sizeDelta = {600, 72};
  return t;
}

// One store entry: card, portrait, name and the buy button holding the price.
Character_Item& storeCard(GameObject& list, const CharacterItemInfo& info) {
  // Of the entry, only the id is used here, to name the card. Name, picture and price stay blank
  // until the card's component sets them. The offset is zero because the list's layout group
  // places the cards in a row.
  Image& card = panel(list, "Character_Item_" + info.id, Place::at({0, 0.5f}, {0, 0}, {kCardWidth, kCardHeight}));
  card.color = Color::hex(0x241a55, 0.96f);
  GameObject& o = card.gameObject();
  Character_Item& item = o.addComponent<Character_Item>();

  // The centre is 16 + 98 = 114 units below the card's top, which leaves a margin of 16 above the
  // disc. The portrait of 176 inside the disc of 196 leaves 10 units of halo on each side.
  Image& disc = ui::image(o, "Halo", Place::at({0.5f, 1}, {0, -16 - 196 / 2.0f}, {196, 196}),
                          Color::hex(0x3a2c82));
  disc.shape = ImageShape::ellipse;
  disc.raycastTarget = false;
  Image& picture = ui::image(disc.gameObject(), "imgHolder", Place::at({0.5f, 0.5f}, {0, 0}, {kPortraitSize, kPortraitSize}),
                             Color::white());
  picture.raycastTarget = false;
  item.imgHolder = &picture;

  Text& name = ui::text(o, "txtName", Place::at({0.5f, 1}, {0, -244}, {kCardWidth - 20, 44}), "", 26, kBody);
  name.bestFit = true;
  name.outlineWidth = 2;
  item.txtName = &name;

  ui::ButtonStyle buy;
  buy.labelSize = 26;
  buy.cornerRadius = 20;
  // Half the button's height, 44, plus a margin of 20 puts its centre 64 units above the card's
  // bottom edge.
  Button& button = ui::button(o, "btnBuy", Place::at({0.5f, 0}, {0, 20 + 44}, {190, 88}), "", buy);
  item.btnBuy = &button;
  GameObject& b = button.gameObject();

  // Everything about the price hangs under this one object, so switching it off clears the button
  // for the owned text.
  GameObject& priceObj = ui::widget(b, "priceObj", Place::fill());
  item.priceObj = &priceObj;
  GameObject& group = ui::widget(priceObj, "price_ZD", Place::fill());
  item.price_ZD = &group;
  // Index 0 is the coin and index 1 the gem. Both sit on the same spot, so they would overlap if
  // both were left showing.
  for (int i = 0; i < 2; ++i) {
    GameObject& icon = ui::widget(group, i == 0 ? "iconZeni" : "iconDiamond", Place::at({0, 0.5f}, {40, 0}, {44, 44}));
    icon.addComponent<ShapeGraphic>(i == 0 ? coinIcon() : gemIcon());
    item.mBuyTypeIcons[static_cast<std::size_t>(i)] = &icon;
  }
  // The text stretches with the button but is 72 units narrower and moved 26 to the right. On the
  // button of 190 it runs from 62 to 180, starting just where the icon, from 18 to 62, ends.
  Text& price = ui::text(group, "txtPrice", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {26, 0}, {-72, 0}}, "", 32);
  price.outlineWidth = 2.5f;
  price.outlineColor = Color::hex(0x3a1a08);
  price.bestFit = true;
  item.txtPrice = &price;
  // A second text over the whole button, a sibling of the icon and number group. The two can
  // therefore be switched separately, for an entry whose price is words rather than a sum.
  Text& spin = ui::text(priceObj, "txtPriceUSD", Place::fill(8), "", 26);
  spin.outlineWidth = 2.5f;
  spin.outlineColor = Color::hex(0x3a1a08);
  spin.bestFit = true;
  item.txtPriceUSD = &spin;

  Text& owned = ui::text(b, "txtOwned", Place::fill(8), "OWNED", 28, Color::hex(0xe6e0ff));
  owned.outlineWidth = 2;
  // Hidden at first, since the button starts out with its price. It is a child of the button and
  // not of priceObj, so it can show while the price is off.
  owned.gameObject().setActive(false);
  item.objSoldOut = &owned.gameObject();
  return item;
}

// A row of the profile page: its label on the left, its value on the right.
Text& profileRow(GameObject& parent, const char* name, const char* label, float y) {
  // Around the middle of the row the label's box runs from -240 to 60 and the value's from 40 to
  // 280. The opposite alignments push the two texts to the outer ends, away from the shared strip.
  Text& l = ui::text(parent, std::string("lbl") + name, Place::at({0.5f, 0.5f}, {-90, y}, {300, 48}), label, 28, kDim);
  l.align = HAlign::left;
  Text& v = ui::text(parent, std::string("txt") + name, Place::at({0.5f, 0.5f}, {160, y}, {240, 48}), "", 32, kBody);
  v.align = HAlign::right;
  v.outlineWidth = 2;
  return v;
}

// The triangle reaches further right (0.55) than left (-0.3) because its weight lies near the flat
// side: the mean x of its corners is about -0.02, so it looks centred in the faint disc.
std::vector<Shape> playIcon() {
  return {Shape::circle({0, 0}, 0.95f, Color::hex(0xffffff, 0.18f)),
          Shape::polygon({{-0.3f, -0.5f}, {-0.3f, 0.5f}, {0.55f, 0}}, Color::white(), Stroke{Color::hex(0x1a0f2e), 0.1f})};
}

// The merchant's stall: an awning over a counter with a hooded figure behind it.
std::vector<Shape> stallPicture() {
  // The list is painted in order, so the figure comes before the awning and the counter, which
  // then stand in front of it.
  std::vector<Shape> s;
  const Stroke line{Color::hex(0x120a24), 0.025f};
  s.push_back(Shape::glow({0, 0.1f}, {1.0f, 0.9f}, Color::hex(0x9a6cff, 0.35f)));
  s.push_back(Shape::ellipse({0, 0.05f}, {0.26f, 0.3f}, Color::hex(0x3b2a6e), line));    // the hood
  s.push_back(Shape::ellipse({0, 0.02f}, {0.14f, 0.16f}, Color::hex(0x140c2a)));          // the face in shadow
  s.push_back(Shape::circle({-0.05f, 0.04f}, 0.025f, Color::hex(0xffd45a)));
  s.push_back(Shape::circle({0.05f, 0.04f}, 0.025f, Color::hex(0xffd45a)));
  for (int i = 0; i < 6; ++i) {  // the striped awning
    // Six strips of width 0.3 cover -0.9 to 0.9 without a gap. Each hangs to a point at y = 0.33,
    // and odd strips take the second colour.
    const float x0 = -0.9f + 0.3f * static_cast<float>(i);
    s.push_back(Shape::polygon({{x0, 0.55f}, {x0 + 0.3f, 0.55f}, {x0 + 0.3f, 0.4f}, {x0 + 0.15f, 0.33f}, {x0, 0.4f}},
                               i % 2 ? Color::hex(0xffb627) : Color::hex(0xd6283a), line));
  }
  s.push_back(Shape::rect(Rect::fromCorners({-0.95f, 0.55f}, {0.95f, 0.62f}), Color::hex(0x5a3a16), line));
  s.push_back(Shape::rect(Rect::fromCorners({-0.85f, -0.75f}, {-0.78f, 0.55f}), Color::hex(0x5a3a16), line));  // the posts
  s.push_back(Shape::rect(Rect::fromCorners({0.78f, -0.75f}, {0.85f, 0.55f}), Color::hex(0x5a3a16), line));
  s.push_back(Shape::rect(Rect::fromCorners({-0.9f, -0.75f}, {0.9f, -0.25f}), Color::hex(0x7a4f22), line, 0.04f));  // the counter
  // The counter's top is at y = -0.25. The round wares reach down to -0.26 and the box to -0.25,
  // so they appear to rest on it; moving the counter means moving them too.
  s.push_back(Shape::circle({-0.5f, -0.14f}, 0.12f, Color::hex(0x3fd7ff), line));  // wares
  s.push_back(Shape::circle({0.45f, -0.15f}, 0.11f, Color::hex(0xffc93a), line));
  s.push_back(Shape::rect(Rect::fromCorners({0.1f, -0.25f}, {0.3f, -0.05f}), Color::hex(0x4fdc7a), line, 0.03f));
  return s;
}

}  // namespace

// The view refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const StorePrice> StorePrices() { return kPrices; }

GameObject& BuildCharacterScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "character");
  Character_Store& store = root.addComponent<Character_Store>();
  backButton(root);
  store.txtTitle = &leftTitle(root, "UNLOCK CHARACTER");
  const TopBar bar = topBar(root);
  store.txtZeni = bar.zeni;
  store.txtDiamond = bar.diamond;

  // The list stretches with the screen. Being 260 units shorter and moved down by 56, it leaves
  // 130 + 56 = 186 free above for title and bars, and 130 - 56 = 74 below.
  ScrollRect& scroll = ui::scrollView(root, "List", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -56}, {-2 * kSafeMargin, -260}},
                                      LayoutAxis::horizontal, Color::hex(0x140c2a, 0.6f));
  // Relies on the scroll view having put a layout group on its content, as the pointer is used
  // untested. With stretchCross off the cards keep their own height of 396.
  auto* list = scroll.content->gameObject().getComponent<LayoutGroup>();
  list->spacing = kCardGap;
  list->padding = 14;
  list->stretchCross = false;
  store.panel_Item = &scroll.content->gameObject();
  store.scrollBar = scroll.horizontalScrollbar;
  // The store calls this to make a card for an entry. It captures nothing, so it can be called
  // long after this builder has returned.
  store.charItemPre = [](GameObject& panelItem, const CharacterItemInfo& info) -> Character_Item& {
    return storeCard(panelItem, info);
  };

  // Turns the price rows into store entries in the same order. The id is the enum's name as text,
  // while the shown name comes from the roster. All portraits are made here, while the page is
  // being built, so a new row adds to that work. The price is cast because braces do not let an
  // int narrow to float.
  for (const StorePrice& p : kPrices)
    store.charInfos.push_back({std::string(enumName(p.id)), std::string(FighterDisplayName(p.id)), p.buyType,
                               static_cast<float>(p.price), look::makeFighterPortrait(p.id, kPortraitSize)});
  return root;
}

GameObject& BuildShopScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "shop");
  Shop& shop = root.addComponent<Shop>();
  backButton(root);
  leftTitle(root, "SHOP");
  const TopBar bar = topBar(root);
  shop.txtZeni = bar.zeni;
  shop.txtDiamond = bar.diamond;

  struct Offer {
    const char* id;
    ItemTypeStick type;
    int quantity;
    const char* heading;
  };
  // The quantity of an offer goes both into the item and into the text "+20 ZENI" or "+5
  // DIAMONDS", so the promise on the card and the item's amount cannot drift apart.
  const Offer offers[] = {{"zeni_pack", ItemTypeStick::zeni, kShopZeniQuantity, "ZENI PACK"},
                          {"diamond_pack", ItemTypeStick::diamond, kShopDiamondQuantity, "DIAMOND PACK"}};
  for (int i = 0; i < 2; ++i) {
    const Offer& offer = offers[i];
    const bool zeni = offer.type == ItemTypeStick::zeni;
    Image& card = panel(root, std::string("Shop_Item_") + offer.id,
                        Place::at({0.5f, 0.5f}, {(i == 0 ? -1.f : 1.f) * 250, -40}, {440, 460}));
    GameObject& o = card.gameObject();
    Shop_Item& item = o.addComponent<Shop_Item>();
    item.id = offer.id;
    item._itemType = offer.type;
    // Both offers are paid for by watching an advert, so their buttons carry a play sign and fixed
    // words in place of a price.
    item._buyType = BuyTypeStick::view_ads;
    item.quantity = offer.quantity;
    Text& heading = ui::text(o, "txtName", Place::at({0.5f, 1}, {0, -46}, {400, 56}), offer.heading, 36, kTitle);
    heading.outlineWidth = 3;
    auto& glow = ui::widget(o, "Glow", Place::at({0.5f, 0.5f}, {0, 50}, {240, 240}))
                     .addComponent<ShapeGraphic>(std::vector<Shape>{
                         Shape::glow({0, 0}, {1, 1}, (zeni ? kZeniColor : kDiamondColor).withAlpha(0.45f))});
    glow.stretch = true;
    ui::widget(o, "Icon", Place::at({0.5f, 0.5f}, {0, 50}, {150, 150}))
        .addComponent<ShapeGraphic>(zeni ? coinIcon() : gemIcon());
    Text& amount = ui::text(o, "txtAmount", Place::at({0.5f, 0.5f}, {0, -60}, {400, 56}),
                            "+" + std::to_string(offer.quantity) + (zeni ? " ZENI" : " DIAMONDS"), 38,
                            zeni ? kZeniColor : kDiamondColor);
    amount.outlineWidth = 3;
    ui::ButtonStyle watch;
    watch.color = Color::hex(0x4fdc7a);
    watch.colorBottom = Color::hex(0x1f9a4a);
    watch.labelOutlineColor = Color::hex(0x0b3a1a);
    watch.labelSize = 30;
    Button& button = ui::button(o, "btnBuy", Place::at({0.5f, 0}, {0, 80}, {300, 96}), "", watch);
    ui::widget(button.gameObject(), "Play", Place::at({0, 0.5f}, {52, 0}, {52, 52})).addComponent<ShapeGraphic>(playIcon());
    Text& label = ui::text(button.gameObject(), "txtPrice", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 0}, {-90, 0}},
                           "WATCH VIDEO", 30);
    label.outlineWidth = 2.5f;
    label.outlineColor = Color::hex(0x0b3a1a);
    label.bestFit = true;
    item.btnBuy = &button;
    item.txtPrice = &label;
    shop.shopItems.emplace_back(&item);
  }
  return root;
}

GameObject& BuildBlackMarketScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "black_market");
  TimerBlackMarket& market = root.addComponent<TimerBlackMarket>();
  backButton(root);
  leftTitle(root, "BLACK MARKET");
  // The pointer for diamonds is null here and is dropped at once; the refresh is priced in zeni,
  // so one bar is enough.
  market.txtZeni = topBar(root, false).zeni;
  Image& p = panel(root, "Panel", Place::at({0.5f, 0.5f}, {0, -40}, {880, 480}));
  GameObject& o = p.gameObject();
  auto& stall = ui::widget(o, "Stall", Place::at({0, 0.5f}, {220, 10}, {360, 360})).addComponent<ShapeGraphic>(stallPicture());
  stall.stretch = true;
  Text& caption = ui::text(o, "txtCaption", Place::at({1, 0.5f}, {-230, 130}, {420, 48}), "THE MERCHANT ARRIVES IN", 28,
                           kDim);
  caption.bestFit = true;
  // Starts empty, and the component gets its address to write the remaining time. The fixed words
  // above it are a separate text.
  Text& countdown = ui::text(o, "txtTimeRefresh", Place::at({1, 0.5f}, {-230, 50}, {420, 110}), "", 84, kTitle);
  countdown.outlineWidth = 4;
  countdown.outlineColor = Color::hex(0x2a0f3a);
  countdown.shadowOffset = {0, 5};
  market.txtTimeRefresh = &countdown;
  Text& note = ui::text(o, "txtNote", Place::at({1, 0.5f}, {-230, -30}, {420, 44}), "Or call him back now:", 26, kBody);
  note.bestFit = true;

  ui::ButtonStyle refresh;
  refresh.labelSize = 30;
  Button& button = ui::button(o, "btnRefresh", Place::at({1, 0.5f}, {-230, -120}, {340, 100}), "", refresh);
  ui::widget(button.gameObject(), "Icon", Place::at({0, 0.5f}, {54, 0}, {52, 52})).addComponent<ShapeGraphic>(coinIcon());
  // The price in the text is read from the component just added, so it follows a change of
  // refreshPrice. On the button of 340 the text runs from 80 to 320, right after the coin, which
  // ends at 80.
  Text& price = ui::text(button.gameObject(), "txtPrice", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 0}, {-100, 0}},
                         "REFRESH " + std::to_string(market.refreshPrice), 30);
  price.outlineWidth = 2.5f;
  price.outlineColor = Color::hex(0x3a1a08);
  price.bestFit = true;
  market.btnRefresh = &button;
  return root;
}

GameObject& BuildProfileScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "profile");
  Dialogue_Profile& page = root.addComponent<Dialogue_Profile>();
  backButton(root);
  title(root, "PROFILE");
  // The page has a single avatar to choose from. It is made at 200, the side of the box that shows
  // it inside the ring.
  page.avatars.push_back({"Avatar_20", look::makeFighterPortrait(CharacterIDs::tarvo, 200)});

  Image& p = panel(root, "Panel", Place::at({0.5f, 0.5f}, {0, -40}, {900, 480}));
  GameObject& o = p.gameObject();
  Image& ring = ui::image(o, "AvatarRing", Place::at({0, 0.5f}, {190, 40}, {236, 236}), Color::hex(0xffb627));
  ring.shape = ImageShape::ellipse;
  ring.outline = {Color::hex(0x1a0f2e), 4};
  ring.raycastTarget = false;
  Image& avatar = ui::image(ring.gameObject(), "imgAvatar", Place::at({0.5f, 0.5f}, {0, 0}, {200, 200}), Color::white());
  avatar.raycastTarget = false;
  page.profileDetail.imgAvatar = &avatar;
  Text& name = ui::text(o, "txtUsername", Place::at({0, 0.5f}, {190, -130}, {320, 60}), "", 38, kTitle);
  name.outlineWidth = 3;
  name.bestFit = true;
  page.profileDetail.txtUsername = &name;

  // The five rows are 70 units apart and 48 high, spread evenly around the middle from 140 to
  // -140. Their values start empty and are reached through profileDetail.
  GameObject& rows = ui::widget(o, "Rows", Place::at({1, 0.5f}, {-316, 0}, {500, 420}));
  page.profileDetail.txtRank = &profileRow(rows, "Rank", "RANK", 140);
  page.profileDetail.txtGameplayed = &profileRow(rows, "Gameplayed", "GAMES PLAYED", 70);
  page.profileDetail.txtBestTime = &profileRow(rows, "BestTime", "BEST TIME", 0);
  page.profileDetail.txtCarOwned = &profileRow(rows, "CarOwned", "GARAGE", -70);
  page.profileDetail.txtCard = &profileRow(rows, "Card", "CARDS", -140);
  return root;
}

}  // namespace tempest
