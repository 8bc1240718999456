/*
 * Builds a scene of two layers: shapes in the world and, over them, a canvas of panels.
 * buildUiDemo calls buildWorld first, because it then looks up the camera made there. As it
 * creates the widgets it stores the moving ones in a DemoAnimator on the canvas, whose Update sets
 * fills, tilt and click text from the clock and a counter. A DemoFigure stands far to the side,
 * where a second camera films it into a texture that one panel shows, and a DemoHolder presses a
 * button once. registerUiDemo passes the builder to the scene manager.
 */
#include "app/commands/UiDemo.h"

#include <cmath>
#include <string>

#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/ObjectLookup.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

namespace tempest {

namespace {

using ui::Place;

const Color kInk = Color::hex(0x120a24);
const Color kPanel = Color::hex(0x2a1f5c, 0.92f);
const Color kPanelBottom = Color::hex(0x1a1340, 0.92f);
const Color kGold = Color::hex(0xffc93c);
const Color kCyan = Color::hex(0x3fe0ff);
const Color kHp = Color::hex(0x4cff72);

// A simple fighter-like figure, posed from a phase (bobbing and swinging an arm).
class DemoFigure : public ComponentOf<DemoFigure, Renderer> {
 public:
  Color skin = Color::hex(0xffd2a6);
  Color outfit = Color::hex(0xff7a1a);
  Color trim = Color::hex(0x2b4cff);
  Color hair = Color::hex(0x1b1b2f);
  Color aura = Color::hex(0x5ad8ff);

  // The pose comes from the clock alone, so the figure keeps no state between frames. Parts are
  // painted back to front: legs, body, arms, then head, so later parts cover the joints of earlier
  // ones.
  void draw(Painter& p) const override {
    const float t = static_cast<float>(Time::time());
    // Bobs 1.2 units either way, about once in 1.5 s. The shift applies to the whole figure and is
    // undone by restore() at the end.
    const float bob = std::sin(t * 4.2f) * 1.2f;
    const float swing = std::sin(t * 3.0f) * 35.0f;
    const Stroke ink{kInk, 0.9f};
    p.save();
    p.translate({0, bob});
    // The alpha swings between 0.30 and 0.60 about eight times a second, which reads as a flicker.
    p.glow({0, 2}, {15, 19}, aura.withAlpha(0.45f + 0.15f * std::sin(t * 50)));
    // legs
    p.fillCapsule({-2.2f, -4}, {-3, -12}, 1.9f, trim);
    p.strokeCapsule({-2.2f, -4}, {-3, -12}, 1.9f, ink);
    p.fillCapsule({2.2f, -4}, {3.5f, -12}, 1.9f, trim);
    p.strokeCapsule({2.2f, -4}, {3.5f, -12}, 1.9f, ink);
    // body
    p.fillRoundedRect({-4, -5, 8, 11}, 3, outfit);
    p.strokeRoundedRect({-4, -5, 8, 11}, 3, ink);
    p.fillRect({-4, -2.5f, 8, 1.6f}, trim);
    // arms
    const float a = (swing - 60) * kDeg2Rad;
    // The arm is 7 units long from the shoulder at (4, 4), and its angle runs from -95 to -25
    // degrees. With swing at 0 the angle is -60 degrees and the hand lands near (7.5, -2.1).
    const Vec2 hand{4 + 7 * std::cos(a), 4 + 7 * std::sin(a)};
    p.fillCapsule({4, 4}, hand, 1.5f, skin);
    p.strokeCapsule({4, 4}, hand, 1.5f, ink);
    p.fillCapsule({-4, 4}, {-8, -2}, 1.5f, skin);
    p.strokeCapsule({-4, 4}, {-8, -2}, 1.5f, ink);
    // head and hair
    p.fillCircle({0, 10}, 3.6f, skin);
    p.strokeCircle({0, 10}, 3.6f, ink);
    const Vec2 spikes[] = {{-4.2f, 10}, {-5.5f, 14}, {-2.5f, 13}, {-1.5f, 17}, {0.8f, 13.5f},
                           {3, 16.5f},  {3.6f, 12.5f}, {5.6f, 13}, {4, 10}, {0, 12}};
    // The hair goes on after the head so that its lower points overlap the skull; the gradient
    // runs from the highest tip at y 17 down to y 10.
    p.fillPolygon(spikes, Paint::linear({0, 17}, {0, 10}, hair.shade(0.3f), hair));
    p.strokePolygon(spikes, ink);
    p.fillCircle({1.6f, 10.3f}, 0.55f, kInk);
    p.restore();
  }
};

// Drives the demo: fills, turning icons, the click counter.
class DemoAnimator : public ComponentOf<DemoAnimator> {
 public:
  // buildUiDemo fills these in after adding the component. Update tests a reference before using
  // it, so an unset one is skipped.
  Ref<Image> hp, ki, radial, vertical;
  Ref<Text> fps, clicks, holdState;
  Ref<GameObject> spinner;
  Ref<Camera> camera;
  // Raised by the PLAY button's listener; Update turns it into text.
  int clickCount = 0;

  void Update() override {
    const float t = static_cast<float>(Time::time());
    // Keep the world gallery inside its panel, which hugs the left edge on any aspect.
    if (camera) {
      // Holds the left edge of the view at x = -664, so the gallery at x = -400 stays 264 units
      // from it. At 16:9 the half width is 360 * 16 / 9 = 640 and the camera goes to x = -24.
      const float halfWidth = camera->orthographicSize * camera->aspect();
      camera->transform().setPosition({-400 + halfWidth - 264, 0, -10});
    }
    // Runs between 0.10 and 1.00, so this bar does not empty; the next one covers the full 0 to 1.
    if (hp) hp->setFillAmount(0.55f + 0.45f * std::cos(t * 0.9f));
    if (ki) ki->setFillAmount(0.5f + 0.5f * std::sin(t * 1.3f));
    // A ramp rather than a wave: it fills in 4 s, then drops back to 0.
    if (radial) radial->setFillAmount(std::fmod(t * 0.25f, 1.0f));
    if (vertical) vertical->setFillAmount(0.5f + 0.5f * std::sin(t * 0.7f));
    if (spinner) spinner->transform().setLocalEulerAngles({0, 0, std::sin(t * 2.0f) * 12});
    if (clicks) clicks->text = "CLICKS: " + std::to_string(clickCount);
  }
};

// Keeps one button held down by a finger of its own, so its pressed look shows.
class DemoHolder : public ComponentOf<DemoHolder> {
 public:
  std::string target;
  bool done = false;
  // The press waits for Update because target is assigned only after addComponent has returned,
  // and it is looked up by object name.
  void Update() override {
    if (done) return;
    // Set before the lookup, so a button that is not found is not tried again on later frames.
    done = true;
    Vec2 at{0, 0};
    std::string why;
    UiSystem* ui = UiSystem::find();
    GameObject* button = findObject(target, &why);
    // Nothing here lifts the touch afterwards, which is what keeps the button looking pressed.
    if (ui && button && ui->widgetCenter(*button, at, why)) Input::current().touchDown(at, 77);
  }
};

// Returns the panel so that callers can parent their content to its object. The heading stretches
// along the top edge, 30 narrower than the panel and 10 below its top: 440 wide in a 470 panel. It
// takes up the top 40 units, which content has to stay clear of.
Image& sectionPanel(GameObject& canvas, const std::string& name, const Place& place, const std::string& title) {
  Image& panel = ui::panel(canvas, name, place, kPanel, 22);
  panel.gradient = true;
  panel.colorBottom = kPanelBottom;
  panel.outline = {Color::hex(0x8d7dff, 0.55f), 2};
  Text& heading = ui::text(panel.gameObject(), "Title", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-30, 30}}, title, 20,
                           Color::hex(0xc9bfff));
  heading.align = HAlign::left;
  return panel;
}

// The object names matter here: buildUiDemo finds the camera again as "Main Camera".
void buildWorld(Scene& scene) {
  GameObject& camObject = scene.createObject("Main Camera");
  auto& cam = camObject.addComponent<Camera>();
  cam.orthographicSize = 360;  // one world unit per pixel at 720p
  cam.backgroundColor = Color::hex(0x0d0820);
  camObject.transform().setPosition({0, 0, -10});

  GameObject& backdrop = scene.createObject("Backdrop");
  auto& sky = backdrop.addComponent<ShapeRenderer>();
  sky.sortingLayer = "Background";
  // Larger than the view, so that wide windows show no bare edge. With the left edge of the view
  // held at -664, the rectangle reaches right to 1400, enough for a view 2064 units wide.
  sky.shapes.push_back(Shape::rect({-1400, -800, 2800, 1600},
                                   Paint::radial({-120, 60}, {900, 620},
                                                 {{0, Color::hex(0x3b2a86)}, {0.55f, Color::hex(0x1d1448)}, {1, Color::hex(0x0b0719)}})));
  sky.shapes.push_back(Shape::glow({380, 260}, {420, 260}, Color::hex(0x6a3cff, 0.35f)));
  sky.shapes.push_back(Shape::glow({-520, -300}, {380, 220}, Color::hex(0x00b4ff, 0.22f)));
  // Faint diagonal light streaks.
  for (int i = 0; i < 5; ++i) {
    // The streaks start at x = -700, -370, -40, 290 and 620. Each leans 300 units to the right on
    // its way up, and its ends at y = -400 and 400 lie outside the 720 high view.
    const float x = -700.0f + static_cast<float>(i) * 330.0f;
    sky.shapes.push_back(Shape::polygon({{x, -400}, {x + 60, -400}, {x + 360, 400}, {x + 300, 400}},
                                        Color::hex(0xffffff, 0.025f)));
  }

  // The shapes gallery, in world units (pixels at 720p, y up, origin at the centre).
  GameObject& gallery = scene.createObject("Shapes");
  // The shapes below are relative to this point: the circle at (-150, 20) appears at (-550, 115)
  // in the world.
  gallery.transform().setPosition({-400, 95, 0});
  auto& shapes = gallery.addComponent<ShapeRenderer>();
  const Stroke ink{kInk, 3};
  // This assignment replaces the whole list, so the shapes appended further down must come after
  // it. A glow is listed ahead of the shape it surrounds, to lie behind it.
  shapes.shapes = {
      Shape::glow({-150, 20}, {70, 70}, Color::hex(0xff4d6d, 0.8f)),
      Shape::circle({-150, 20}, 34, Paint::radial({-160, 32}, 40.0f, Color::hex(0xff8fa3), Color::hex(0xe0204a)), ink),
      Shape::capsule({-80, -10}, {-20, 50}, 16, Color::hex(0xffc93c), ink),
      Shape::rect({10, -8, 80, 60}, Paint::linear({0, 52}, {0, -8}, Color::hex(0x67e8ff), Color::hex(0x1f6fe0)), ink, 14),
      Shape::polygon({{150, 58}, {161, 30}, {190, 30}, {167, 12}, {176, -16}, {150, 1}, {124, -16}, {133, 12}, {110, 30}, {139, 30}},
                     Color::hex(0xfff3b0), ink),
      Shape::sector({-150, -80}, {34, 34}, 90, -250, Color::hex(0xb67cff)),
      Shape::arc({-70, -80}, 28, 90, -300, 9, Color::hex(0x4cff72)),
      Shape::ring({10, -80}, 18, 32, Paint::linear({-22, -80}, {42, -80}, Color::hex(0xff7a1a), Color::hex(0xffd23c))),
      Shape::ellipse({100, -80}, {42, 22}, Color::hex(0x2bd9a0), ink, 20),
      Shape::polyline({{140, -100}, {160, -60}, {180, -100}, {200, -60}}, 6, Color::hex(0xff5ad8)),
  };
  shapes.shapes.push_back(Shape::glow({-80, -160}, {130, 24}, Color::hex(0x3fe0ff, 0.9f)));
  shapes.shapes.push_back(Shape::capsule({-190, -160}, {30, -160}, 7, Color::hex(0xe8fbff)));
  shapes.shapes.push_back(Shape::glow({30, -160}, {40, 40}, Color::hex(0x9af0ff, 0.9f)));
  shapes.shapes.push_back(Shape::circle({30, -160}, 14, Color::white()));
  shapes.shapes.push_back(Shape::glow({130, -160}, {60, 60}, Color::hex(0xffb627, 0.85f)));
  shapes.shapes.push_back(Shape::circle({130, -160}, 10, Color::hex(0xfff7e0)));

  // The live figure filmed into a texture, far away from everything else.
  GameObject& figure = scene.createObject("DemoFigure");
  // At x = 5000 the figure is outside the main camera's view at ordinary window shapes. The floor
  // and FigureCamera use the same x and have to move with it.
  figure.transform().setPosition({5000, 0, 0});
  figure.addComponent<DemoFigure>().sortingLayer = "Fighters";
  GameObject& floor = scene.createObject("DemoFloor");
  floor.transform().setPosition({5000, -14, 0});
  floor.addComponent<ShapeRenderer>().shapes = {Shape::ellipse({0, 0}, {14, 2.5f}, Color{0, 0, 0, 0.35f})};
}

}  // namespace

// Runs once per build of the scene. Widgets are created parent first, since the helpers take the
// parent object as an argument.
void buildUiDemo(Scene& scene) {
  buildWorld(scene);

  // One texture joins two ends of the scene: the film camera draws into it, and the FigureView
  // image further down shows it.
  auto rt = Texture::makeRenderTarget("demo_figure", 240, 240);
  GameObject& filmObject = scene.createObject("FigureCamera");
  filmObject.transform().setPosition({5000, 2, -10});
  auto& film = filmObject.addComponent<Camera>();
  // Covers 38 units of height, from y = -17 to 21, on 240 pixels, or about 6.3 pixels a unit. The
  // figure spans roughly -14 to 17 and bobs by 1.2, so it stays in frame.
  film.orthographicSize = 19;
  // Alpha 0 leaves the texture clear around the figure, so the panel shows through behind it.
  film.backgroundColor = Color::hex(0x000000, 0.0f);
  film.targetTexture = rt;

  ui::CanvasDef layout;
  layout.matchWidthOrHeight = 1;  // landscape: keep the height, let wide screens add width
  GameObject& canvas = ui::canvas(scene, "Canvas", layout);
  // Added before the widgets exist; its references are filled in one by one below.
  auto& animator = canvas.addComponent<DemoAnimator>();
  // Needs buildWorld to have run, and the name to match the one used there, as the result of find
  // is used directly.
  animator.camera = scene.find("Main Camera")->getComponent<Camera>();

  Text& title = ui::text(canvas, "Title", Place::at({0.5f, 1}, {0, -42}, {900, 60}), "TEMPEST DUEL  UI DEMO", 44, kGold);
  title.outlineWidth = 3.5f;
  title.outlineColor = Color::hex(0x3a1606);
  title.shadowOffset = {0, 4};

  // Shapes caption (the art itself is in the world behind the canvas).
  Image& shapesPanel = sectionPanel(canvas, "ShapesPanel", Place::at({0, 1}, {24, -88}, {470, 400}, {0, 1}), "SHAPES AND GLOW");
  // The canvas lies over the world, so the usual 0.92 alpha would hide the gallery behind this
  // panel.
  shapesPanel.color = kPanel.withAlpha(0.1f);
  shapesPanel.colorBottom = kPanelBottom.withAlpha(0.1f);
  shapesPanel.shadowOffset = {0, 0};

  // Text sizes.
  Image& textPanel = sectionPanel(canvas, "TextPanel", Place::at({0, 0}, {24, 24}, {470, 196}, {0, 0}), "TEXT SIZES");
  const float sizes[] = {16, 22, 30, 44};
  // The top of the next line, measured down from the panel's top. The four lines start at -44,
  // -65.2, -93.6 and -131.6, and the last ends at -184.4, just inside the 196 high panel.
  float y = -44;
  for (float s : sizes) {
    Text& t = ui::text(textPanel.gameObject(), "Size" + std::to_string(static_cast<int>(s)),
                       Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-30, s * 1.2f}},
                       std::to_string(static_cast<int>(s)) + (s >= 44 ? " px  FIGHT!" : " px  Ready? Fight!"), s);
    t.align = HAlign::left;
    // The two large sizes get an outline: 30 is white with width 2, 44 is pink with width 3.
    if (s >= 30) {
      t.outlineWidth = s >= 44 ? 3 : 2;
      t.color = s >= 44 ? Color::hex(0xff5ad8) : Color::white();
    }
    y -= s * 1.2f + 2;
  }

  // Buttons in their states.
  Image& buttons = sectionPanel(canvas, "ButtonsPanel", Place::at({0.5f, 1}, {0, -88}, {300, 296}, {0.5f, 1}), "BUTTONS");
  Button& play = ui::button(buttons.gameObject(), "btnPlay", Place::at({0.5f, 1}, {0, -80}, {230, 58}), "PLAY");
  // Captures the component by reference, so the animator must live as long as the button; both
  // belong to this canvas. The new count shows at the animator's next Update.
  play.onClick.addListener([&animator] { ++animator.clickCount; });
  ui::ButtonStyle blue;
  blue.color = Color::hex(0x5ab0ff);
  blue.colorBottom = Color::hex(0x2360e0);
  blue.labelOutlineColor = Color::hex(0x0c1f55);
  ui::button(buttons.gameObject(), "btnHeld", Place::at({0.5f, 1}, {0, -148}, {230, 58}), "PRESSED", blue);
  // Must be the exact object name of the button created just above.
  canvas.addComponent<DemoHolder>().target = "btnHeld";
  Button& off = ui::button(buttons.gameObject(), "btnDisabled", Place::at({0.5f, 1}, {0, -216}, {230, 58}), "DISABLED");
  off.interactable = false;
  Text& clicks = ui::text(buttons.gameObject(), "Clicks", Place::at({0.5f, 0}, {0, 22}, {260, 26}), "CLICKS: 0", 20,
                          Color::hex(0xc9bfff));
  animator.clicks = &clicks;

  // Bars and fills.
  Image& bars = sectionPanel(canvas, "BarsPanel", Place::at({0.5f, 0}, {0, 24}, {300, 290}, {0.5f, 0}), "FILLS");
  Image& hpBar = ui::bar(bars.gameObject(), "hpBar", Place::at({0.5f, 1}, {0, -70}, {250, 30}), kHp, Color::hex(0x0b0718));
  Image& kiBar = ui::bar(bars.gameObject(), "kiBar", Place::at({0.5f, 1}, {0, -112}, {250, 22}), kCyan, Color::hex(0x0b0718));
  // ui::bar returns the outer image, while the part that grows is its child "Fill". Animating the
  // returned image would change the bar's background instead.
  animator.hp = hpBar.gameObject().find("Fill")->getComponent<Image>();
  animator.ki = kiBar.gameObject().find("Fill")->getComponent<Image>();
  Image& dial = ui::image(bars.gameObject(), "radialBack", Place::at({0.3f, 0}, {0, 78}, {110, 110}), Color::hex(0x0b0718));
  dial.shape = ImageShape::ellipse;
  dial.outline = {Color::hex(0x07040f), 3};
  // Inset by 8 on each side, the 110 wide dial leaves a 94 wide disc with a dark rim around it.
  Image& radial = ui::image(dial.gameObject(), "radialFill", Place::fill(8), kGold);
  radial.shape = ImageShape::ellipse;
  radial.fillMethod = FillMethod::radial;
  radial.fillOrigin = 2;
  // The fill is decoration, so it is kept out of pointer hit tests.
  radial.raycastTarget = false;
  animator.radial = &radial;
  Image& tall = ui::image(bars.gameObject(), "verticalBack", Place::at({0.72f, 0}, {0, 78}, {46, 110}), Color::hex(0x0b0718));
  tall.shape = ImageShape::roundedRect;
  tall.cornerRadius = 12;
  tall.outline = {Color::hex(0x07040f), 3};
  Image& tallFill = ui::image(tall.gameObject(), "verticalFill", Place::fill(6), Color::hex(0xff5ad8));
  tallFill.shape = ImageShape::roundedRect;
  tallFill.cornerRadius = 8;
  tallFill.fillMethod = FillMethod::vertical;
  tallFill.raycastTarget = false;
  animator.vertical = &tallFill;

  // A scroll list.
  Image& listPanel = sectionPanel(canvas, "ListPanel", Place::at({1, 1}, {-24, -88}, {440, 296}, {1, 1}), "SCROLL LIST");
  // Leaves room for the heading. In the 440 by 296 panel the list is 412 by 230 and shifted down
  // by 18, so it begins 51 below the top and ends 15 above the bottom.
  ScrollRect& list = ui::scrollView(listPanel.gameObject(), "List", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -18}, {-28, -66}},
                                    LayoutAxis::vertical);
  GameObject& content = list.content->gameObject();
  const char* names[] = {"Tarvo", "Pemdo", "Zorvak", "Ozzi", "Nimrel", "Dravel", "Kessarin", "Gorm", "Ember", "Volt", "Mira", "Sable"};
  const Color swatches[] = {Color::hex(0xff7a1a), Color::hex(0x4cff72), Color::hex(0xffd23c), Color::hex(0xb67cff),
                            Color::hex(0x3fe0ff), Color::hex(0xff5ad8)};
  // The bound must match the number of names. The six swatches repeat through i % 6, so the
  // seventh row takes the first colour again.
  for (int i = 0; i < 12; ++i) {
    // Every row gets the same position and a width of 0, so stacking and widening them is left to
    // the content's vertical layout; only the height of 54 is set here.
    Image& row = ui::image(content, std::string("Item") + std::to_string(i + 1), Place::at({0.5f, 1}, {0, 0}, {0, 54}),
                           Color::hex(0x3a2d78, 0.9f));
    row.shape = ImageShape::roundedRect;
    row.cornerRadius = 12;
    Image& badge = ui::image(row.gameObject(), "Badge", Place::at({0, 0.5f}, {30, 0}, {36, 36}), swatches[i % 6]);
    badge.shape = ImageShape::ellipse;
    badge.outline = {kInk, 2.5f};
    badge.raycastTarget = false;
    // Stretched to 80 less than the row and moved right by 30, the text starts 70 from the left
    // edge, past the badge, which ends at 48.
    Text& label = ui::text(row.gameObject(), "Name", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 0}, {-80, 0}}, names[i], 24);
    label.align = HAlign::left;
    // Prices run from 1500 in the first row to 18000 in the twelfth.
    Text& price = ui::text(row.gameObject(), "Price", Place::at({1, 0.5f}, {-16, 0}, {120, 30}, {1, 0.5f}),
                           std::to_string(1500 * (i + 1)), 20, kGold);
    price.align = HAlign::right;
  }

  // The live render texture, an input field and a round HUD button with a drawn icon.
  Image& live = sectionPanel(canvas, "RenderPanel", Place::at({1, 0}, {-24, 24}, {440, 290}, {1, 0}), "RENDER TEXTURE  INPUT  ICONS");
  Image& view = ui::image(live.gameObject(), "FigureView", Place::at({0, 0}, {18, 18}, {200, 200}, {0, 0}), Color::white());
  view.picture = rt;
  // The negative inset makes the frame 3 larger than the picture on each side. Its clear colour
  // leaves only the outline visible over the figure.
  Image& ring = ui::image(view.gameObject(), "Frame", Place::fill(-3), Color::clear());
  ring.shape = ImageShape::roundedRect;
  ring.cornerRadius = 14;
  ring.outline = {Color::hex(0x8d7dff), 3};
  ring.raycastTarget = false;
  ui::inputField(live.gameObject(), "NameField", Place::at({1, 1}, {-18, -56}, {190, 50}, {1, 1}), "Your name", 22);
  ui::ButtonStyle round;
  round.shape = ImageShape::ellipse;
  round.color = Color::hex(0xff6b5a);
  round.colorBottom = Color::hex(0xc0203a);
  round.shadowOffset = {0, 4};
  // Created before the button, with the same place and size, so that the glow lies beneath it. The
  // clear colour leaves the glow alone to be seen.
  Image& halo = ui::image(live.gameObject(), "AttackGlow", Place::at({1, 0}, {-113, 82}, {104, 104}), Color::clear());
  halo.glowColor = Color::hex(0xff6b5a, 0.5f);
  halo.glowSize = 26;
  halo.raycastTarget = false;
  Button& attack = ui::button(live.gameObject(), "btnAttack", Place::at({1, 0}, {-113, 82}, {104, 104}), "", round);
  // The button is made with a "Text" child even for an empty label; it is switched off because the
  // drawn icon takes its place.
  attack.gameObject().find("Text")->setActive(false);
  auto& bolt = ui::widget(attack.gameObject(), "Icon", Place::fill(20)).addComponent<ShapeGraphic>();
  // The points run from -1 to 1 rather than in pixels, and the outline width of 0.1 is in that
  // same scale.
  bolt.shapes = {Shape::polygon({{0.15f, 1}, {-0.55f, -0.1f}, {-0.05f, -0.1f}, {-0.2f, -1}, {0.55f, 0.15f}, {0.05f, 0.15f}},
                                Color::hex(0xfff3b0), Stroke{kInk, 0.1f})};
  // Only the icon's object is tilted, so the round button around it stays still.
  animator.spinner = &bolt.gameObject();
}

void registerUiDemo(SceneManager& scenes) {
  scenes.registerScene(kUiDemoBuildIndex, std::string(kUiDemoSceneName), buildUiDemo);
}

}  // namespace tempest
