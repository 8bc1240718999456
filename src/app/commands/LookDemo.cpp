/*
 * Builds still scenes of posed fighters, effects and arenas, and saves each as a picture for
 * judging by eye. demoShots returns a list of file names with builder functions; runLookDemo
 * registers each builder as a scene, loads it, steps a few frames and takes the screenshot. The
 * builders mostly go through buildShowcase, which sets up the camera, background and fighters, and
 * then add sparks, blasts or beams on top with the small helpers. Poses and effect ages are set by
 * hand, so a picture shows a chosen moment without a fight being played.
 */
#include "app/commands/LookDemo.h"

#include <system_error>

#include "content/roster/Roster.h"
#include "look/FighterPortrait.h"
#include "look/LookBuilders.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Engine.h"
#include "platform/app/Presentation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiBuilder.h"

namespace tempest::look {

namespace {

// Moves its object at a constant speed (a dash seen by the showcase).
class ShowcaseMover : public ComponentOf<ShowcaseMover> {
 public:
  Vec3 velocity{0};
  // Scaled by the frame's time, so the distance covered depends on elapsed game time and not on
  // the number of frames.
  void Update() override { transform().translate(velocity * static_cast<float>(Time::deltaTime())); }
};

// Looks face left when unrotated; half a turn about the vertical axis makes them face right.
Quat facing(bool right) { return quatFromEuler({0, right ? 180.0f : 0.0f, 0}); }

// Creates an object at a world position on the z = 0 plane. The effect helpers and buildShowcase
// all place their objects through it, so position and facing are set before any look is added.
GameObject& at(Scene& scene, const char* name, Vec2 p, bool facingRight = false) {
  GameObject& o = scene.createObject(name);
  o.transform().setPosition({p.x, p.y, 0});
  o.transform().setRotation(facing(facingRight));
  return o;
}

// The start age puts the blast part way into its life, so that a picture taken after a single
// frame does not show its very beginning. The helpers below do the same with their own ages.
void blast(Scene& scene, Vec2 p, bool right, CharacterIDs id, float age = 0.1f) {
  GameObject& b = at(scene, "blast", p, right);
  addKiBlastLook(b, id);
  b.getComponent<KiBlastLook>()->startAge = age;
}

void muzzle(Scene& scene, Vec2 p, CharacterIDs id, float age = 0.03f) {
  GameObject& m = at(scene, "muzzle", p);
  addMuzzleFlashLook(m, id);
  m.getComponent<MuzzleFlashLook>()->startAge = age;
}

// One look serves both sizes: `big` picks the explosion form, and the object's name follows it.
void impact(Scene& scene, Vec2 p, CharacterIDs id, bool big, float age = 0.06f) {
  GameObject& m = at(scene, big ? "explosion" : "impact", p);
  addImpactLook(m, id, big);
  m.getComponent<ImpactLook>()->startAge = age;
}

void hitSpark(Scene& scene, Vec2 p, float age = 0.04f) {
  auto& s = at(scene, "hit", p).addComponent<HitSparkLook>();
  s.startAge = age;
  // The spark must stay in the scene until the screenshot, so it may not remove itself at the end
  // of its animation.
  s.destroyWhenDone = false;
}

void blockSpark(Scene& scene, Vec2 p, bool facingRight, float age = 0.05f) {
  auto& s = at(scene, "block", p, facingRight).addComponent<BlockSparkLook>();
  s.startAge = age;
  s.destroyWhenDone = false;
}

GameObject& beam(Scene& scene, Vec2 from, Vec2 head, CharacterIDs id) {
  // The root stays at the origin without rotation, so the positions given to its two children are
  // the same numbers in local and world space. The look is added last because it needs both ends.
  GameObject& root = at(scene, "beam", {0, 0});
  GameObject& rear = scene.createObject("end", &root);
  rear.transform().setPosition({from.x, from.y, 0});
  GameObject& front = scene.createObject("head", &root);
  front.transform().setPosition({head.x, head.y, 0});
  addBeamLook(root, rear, front, id);
  return root;
}

// Where a posed fighter's hand is, in the world.
Vec2 handOf(const ShowcaseFighter& f, int hand, const BodyDims& d) {
  // Solves the same clip, time and state length that the fighter is drawn with, so an effect
  // placed here follows when the pose is changed. The dimensions must match the fighter's build,
  // or the point misses the drawn hand.
  const Skeleton s = solveSkeleton(clipPose(f.clip, f.normalizedTime, f.stateLength), d);
  const Vec2 h = s.hand[static_cast<std::size_t>(hand)];
  // The skeleton is solved facing right, so its x is mirrored for a fighter facing left. A hand 3
  // units ahead of a fighter at x = 10 is at 13 when it faces right and at 7 when it faces left.
  return f.position + Vec2{f.facingRight ? h.x : -h.x, h.y};
}

// A fighter at the usual height of y = -88, with the player's side facing right and the enemy's
// side facing left, so that a pair faces each other when the player has the smaller x. Callers
// change single fields afterwards for anything else.
ShowcaseFighter fighter(CharacterIDs id, bool enemy, float x, PoseClip clip = PoseClip::idle, double t = 0) {
  ShowcaseFighter f;
  f.id = id;
  f.enemySide = enemy;
  f.position = {x, -88};
  f.facingRight = !enemy;
  f.clip = clip;
  f.normalizedTime = t;
  return f;
}

// A caption in screen pixels (1280×720 reference, from the top left of a 16:9 view
// centred on the screen, so wider screens keep it over its fighter), centred on `at`.
void caption(GameObject& canvas, const std::string& words, Vec2 at, float size = 18) {
  // The anchor is the middle of the top edge, so 640, half the reference width, is taken from x,
  // and y is negated because it counts downwards here. A caption at {140, 198} gets the offset
  // {-500, -198}.
  Text& t =
      ui::text(canvas, "caption", ui::Place::at({0.5f, 1}, {at.x - 640, -at.y}, {260, size * 1.6f}), words, size);
  t.outlineWidth = 2.5f;
  t.outlineColor = Color::hex(0x120c22);
}

// Five fighters a sheet, one a column: idle, attack (the cross swings the back hand's
// prop forward), charge and hit, near the size a phone shows them.
void buildPoseSheet(Scene& scene, int first) {
  // The camera shows kSize units above and below kCentreY. Five columns of 35.5 put the fighters
  // at x = -71, -35.5, 0, 35.5 and 71.
  constexpr float kSize = 50, kCentreY = -75, kRow = 22.0f, kColumn = 35.5f;
  const PoseClip clips[] = {PoseClip::idle, PoseClip::attack2, PoseClip::charge, PoseClip::hit};
  // Paired by index with the clips above: each is the normalized time at which that clip is
  // frozen, so both arrays must keep the same length and order.
  const double times[] = {0, 0.33, 0.3, 0.12};
  std::vector<ShowcaseFighter> fs;
  GameObject& canvas = ui::canvas(scene, "captions");
  for (int c = 0; c < 5; ++c) {
    const auto id = static_cast<CharacterIDs>(first + c);
    const float x = kColumn * (static_cast<float>(c) - 2);
    for (int r = 0; r < 4; ++r) {
      ShowcaseFighter f;
      f.id = id;
      // The first row is 18 units below the top of the view and each further row 22 lower: -43,
      // -65, -87 and -109, all inside the view from -25 to -125.
      f.position = {x, kCentreY + kSize - 18.0f - kRow * static_cast<float>(r)};
      f.clip = clips[r];
      f.normalizedTime = times[r];
      f.charging = clips[r] == PoseClip::charge;
      fs.push_back(f);
    }
    // Turns world x into reference pixels: 360 pixels for 50 units is 7.2 per unit, so the column
    // at -71 gets its caption at 128.8 and the one at 71 at 1151.2.
    const float screenX = 640 + x * (360 / kSize);
    caption(canvas, std::string(FighterDisplayName(id)), {screenX, 12}, 16);
    caption(canvas, std::string(enumName(id)), {screenX, 30}, 14);
  }
  buildShowcase(scene, ArenaMap::waiting_room, {{0, kCentreY}, kSize}, fs);
}

// The fifteen portraits at the HUD's size (96 px), five a row, with their names.
void buildPortraitSheet(Scene& scene) {
  // No fighters are passed; the call is made for the camera and the background, which the
  // half-clear dim layer then darkens behind the portraits.
  buildShowcase(scene, ArenaMap::waiting_room, {}, {});
  GameObject& canvas = ui::canvas(scene, "portraits");
  ui::image(canvas, "dim", ui::Place::fill(), Color::hex(0x0c0820, 0.78f));
  for (int i = 0; i < 15; ++i) {
    const auto id = static_cast<CharacterIDs>(i + 1);
    // Centres in reference pixels, filled row by row: index 0 is at {140, 130} and index 14, in
    // the last column of the third row, at {1140, 590}. Its lower caption at y = 680 still fits in
    // the 720 pixels.
    const Vec2 at{140.0f + 250.0f * static_cast<float>(i % 5), 130.0f + 230.0f * static_cast<float>(i / 5)};
    Image& img = ui::image(canvas, "portrait", ui::Place::at({0.5f, 1}, {at.x - 640, -at.y}, {96, 96}), Color::white());
    img.picture = makeFighterPortrait(id, 96);
    caption(canvas, std::string(FighterDisplayName(id)), {at.x, at.y + 68});
    caption(canvas, std::string(enumName(id)), {at.x, at.y + 90}, 16);
  }
}

}  // namespace

// The common base of the shots. Returns the fighters' root objects in the order of `fighters`, so
// a caller can use the same index for both, as the dash shot does to make its first fighter move.
std::vector<GameObject*> buildShowcase(Scene& scene, ArenaMap map, const ShowcaseCamera& camera,
                                       const std::vector<ShowcaseFighter>& fighters) {
  GameObject& cam = scene.createObject("Main Camera");
  // The camera stands at z = -10, in front of the z = 0 plane that holds the fighters. Being
  // orthographic, its distance does not change their size; orthographicSize does.
  cam.transform().setPosition({camera.centre.x, camera.centre.y, -10});
  auto& c = cam.addComponent<Camera>();
  c.orthographicSize = camera.size;
  c.clearBackground = false;  // the sky covers the view
  buildArenaBackground(scene, map);
  std::vector<GameObject*> roots;
  for (const ShowcaseFighter& f : fighters) {
    GameObject& root = at(scene, f.enemySide ? "enemy" : "player", f.position, f.facingRight);
    FighterLookParts parts = addFighterLook(root, f.id, f.enemySide);
    // A manual pose takes the place of one read from a running fight. Its time is fixed at 0.2, so
    // that every run freezes the fighters in the same state.
    parts.look->manual = PoseInput{.clip = f.clip,
                                   .normalizedTime = f.normalizedTime,
                                   .stateLength = f.stateLength,
                                   .time = 0.2,
                                   .lean = f.lean,
                                   .dashing = f.dashing,
                                   .charging = f.charging};
    parts.shadow->setActive(false);  // as in a fight
    // The optional parts are switched explicitly from the record's flags, so none depends on the
    // state addFighterLook leaves it in.
    parts.chargeAura->setActive(f.charging);
    parts.groundAura->setActive(f.charging);
    parts.stunStars->setActive(f.stunned);
    parts.fullGauge->setActive(f.fullGauge);
    if (f.charging)
      for (auto* a : parts.chargeAura->getComponents<ChargeAuraLook>()) a->startAge = 0.35f;
    // The streak belongs to a sideways move, which a non-zero lean of either sign stands for; a
    // charging fighter shows its aura instead.
    if (f.lean != 0 && !f.charging) parts.moveStreak->setActive(true);
    roots.push_back(&root);
  }
  return roots;
}

// One busy scene with a charging enemy, a full gauge, blasts, both kinds of spark and a beam, so
// the looks can be judged against any map's background.
void buildBattleShowcase(Scene& scene, ArenaMap map) {
  std::vector<ShowcaseFighter> fs = {fighter(CharacterIDs::tarvo, false, -22, PoseClip::blastRight, 0.66),
                                     fighter(CharacterIDs::zorvak, true, 24, PoseClip::charge, 0.3)};
  fs[1].charging = true;
  // 8.4 units lower than the -88 that fighter() sets; the charge shot uses the same height for its
  // charging fighter.
  fs[1].position.y = -96.4f;
  fs[0].fullGauge = true;
  buildShowcase(scene, map, {}, fs);
  const BodyDims d = dimsFor(Build::normal);
  muzzle(scene, handOf(fs[0], 1, d), CharacterIDs::tarvo);
  // Two blasts of different ages, 0.1 by default and 0.3, show two moments of the same look in one
  // picture.
  blast(scene, {-2, -84}, true, CharacterIDs::tarvo);
  blast(scene, {12, -80}, true, CharacterIDs::tarvo, 0.3f);
  hitSpark(scene, {18, -84});
  blockSpark(scene, {-30, -84}, true);
  beam(scene, {-60, -62}, {10, -60}, CharacterIDs::tarvo);
}

// The builders are stored here and run later, when their scene is loaded, by which time this
// function has returned. They therefore capture the sheet number, the map and the body dimensions
// by value; a reference to a local would dangle.
std::vector<DemoShot> demoShots() {
  using C = CharacterIDs;
  std::vector<DemoShot> shots;
  const BodyDims normal = dimsFor(Build::normal);

  shots.push_back({"roster.png", [](Scene& s) {
                     std::vector<ShowcaseFighter> fs;
                     for (int i = 1; i <= 15; ++i) {
                       ShowcaseFighter f;
                       f.id = static_cast<CharacterIDs>(i);
                       // Eight fighters stand in the upper row and seven in the lower. The upper
                       // row runs from x = -66.5 to 66.5 in steps of 19; the lower is shifted by
                       // half a step, from -57 to 57, so its fighters stand between those above.
                       const int row = i <= 8 ? 0 : 1, col = row == 0 ? i - 1 : i - 9;
                       f.position = {-66.5f + 19.0f * static_cast<float>(col) + (row ? 9.5f : 0), row ? -93.0f : -62.0f};
                       fs.push_back(f);
                     }
                     buildShowcase(s, ArenaMap::waiting_room, {{0, -72}, 48}, fs);
                   }});
  // Three sheets of five cover ids 1 to 15: they start at 1, 6 and 11.
  for (int sheet = 0; sheet < 3; ++sheet)
    shots.push_back({"poses_" + std::to_string(sheet + 1) + ".png",
                     [sheet](Scene& s) { buildPoseSheet(s, 1 + sheet * 5); }});
  shots.push_back({"portraits.png", [](Scene& s) { buildPortraitSheet(s); }});
  for (int sheet = 0; sheet < 4; ++sheet)
    shots.push_back({"closeup_" + std::to_string(sheet + 1) + ".png", [sheet](Scene& s) {
                       // Four fighters large, to judge the details by eye.
                       std::vector<ShowcaseFighter> fs;
                       // Sheets hold four fighters, and the second test ends the last one early:
                       // with sheet = 3 it stops after i = 2, showing ids 13, 14 and 15 only.
                       for (int i = 0; i < 4 && sheet * 4 + i < 15; ++i) {
                         ShowcaseFighter f;
                         f.id = static_cast<CharacterIDs>(sheet * 4 + i + 1);
                         f.position = {-24.0f + 16.0f * static_cast<float>(i), -80};
                         fs.push_back(f);
                       }
                       buildShowcase(s, ArenaMap::waiting_room, {{0, -78}, 17}, fs);
                     }});
  shots.push_back({"idle_pair.png", [](Scene& s) {
                     buildShowcase(s, ArenaMap::waiting_room, {},
                                   {fighter(C::tarvo, false, -14), fighter(C::zorvak, true, 14)});
                   }});
  shots.push_back({"attack1_jab.png", [](Scene& s) {
                     buildShowcase(s, ArenaMap::waiting_room, {},
                                   {fighter(C::tarvo, false, -9, PoseClip::attack1, 0.33),
                                    fighter(C::zorvak, true, 9, PoseClip::block, 0.6)});
                     blockSpark(s, {4.5f, -86}, false);
                   }});
  shots.push_back({"attack2_cross.png", [](Scene& s) {
                     buildShowcase(s, ArenaMap::waiting_room, {},
                                   {fighter(C::tarvo, false, -9, PoseClip::attack2, 0.33),
                                    fighter(C::zorvak, true, 9, PoseClip::hit, 0.12)});
                     hitSpark(s, {0.5f, -85});
                   }});
  shots.push_back({"attack3_kick.png", [](Scene& s) {
                     buildShowcase(s, ArenaMap::waiting_room, {},
                                   {fighter(C::dravelemberhorn, false, -11, PoseClip::attack3, 0.36),
                                    fighter(C::kessarinpink, true, 9, PoseClip::hit, 0.12)});
                     hitSpark(s, {0.5f, -87});
                   }});
  shots.push_back({"charge.png", [](Scene& s) {
                     std::vector<ShowcaseFighter> fs = {fighter(C::tarvo, false, -16, PoseClip::charge, 0.3),
                                                        fighter(C::ozzipurple, true, 20)};
                     fs[0].charging = true;
                     fs[0].position.y = -96.4f;
                     fs[1].lean = -1;
                     buildShowcase(s, ArenaMap::waiting_room, {}, fs);
                   }});
  shots.push_back({"blast.png", [normal](Scene& s) {
                     std::vector<ShowcaseFighter> fs = {fighter(C::zorvak1, false, -26, PoseClip::blastRight, 0.66),
                                                        fighter(C::gorm, true, 26, PoseClip::block, 0.6)};
                     buildShowcase(s, ArenaMap::waiting_room, {}, fs);
                     // Placed from fs[0], the same record the fighter was built from, so the flash
                     // stays at the firing hand if the pose or position is changed.
                     muzzle(s, handOf(fs[0], 1, normal), C::zorvak1);
                     blast(s, {-4, -85}, true, C::zorvak1);
                     impact(s, {19, -84}, C::zorvak1, false);
                   }});
  shots.push_back({"ultimate_closeup.png", [](Scene& s) {
                     std::vector<ShowcaseFighter> fs = {fighter(C::zorvak, false, 0, PoseClip::ultimateCharge, 0.9)};
                     fs[0].position = {0, -80};
                     buildShowcase(s, ArenaMap::waiting_room, {{0, -78}, 17}, fs);
                   }});
  shots.push_back({"beam.png", [normal](Scene& s) {
                     std::vector<ShowcaseFighter> fs = {fighter(C::tarvo, false, -40, PoseClip::ultimateRelease, 0.3),
                                                        fighter(C::dravelpink, true, 34, PoseClip::hit, 0.12)};
                     buildShowcase(s, ArenaMap::waiting_room, {}, fs);
                     // The beam starts midway between both hands, and its head takes the same y,
                     // which keeps it level whatever height the pose gives. The explosion sits at
                     // 28, one unit past the head at 27 and short of the enemy at 34.
                     const Vec2 hand = (handOf(fs[0], 0, normal) + handOf(fs[0], 1, normal)) * 0.5f;
                     beam(s, hand, {27, hand.y}, C::tarvo);
                     impact(s, {28, hand.y}, C::tarvo, true, 0.12f);
                   }});
  shots.push_back({"clash.png", [normal](Scene& s) {
                     std::vector<ShowcaseFighter> fs = {fighter(C::tarvo, false, -48, PoseClip::ultimateRelease, 0.3),
                                                        fighter(C::zorvak, true, 48, PoseClip::ultimateRelease, 0.3)};
                     buildShowcase(s, ArenaMap::waiting_room, {}, fs);
                     const Vec2 a = (handOf(fs[0], 0, normal) + handOf(fs[0], 1, normal)) * 0.5f;
                     const Vec2 b = (handOf(fs[1], 0, normal) + handOf(fs[1], 1, normal)) * 0.5f;
                     // The two beams meet at x = -4, off the centre, at the mean height of both
                     // pairs of hands. Their heads stop 2.5 units to either side, at -6.5 and
                     // -1.5, leaving a gap of 5 for the clash look.
                     const Vec2 meet{-4, (a.y + b.y) * 0.5f};
                     beam(s, a, meet - Vec2{2.5f, 0}, C::tarvo);
                     beam(s, b, meet + Vec2{2.5f, 0}, C::zorvak);
                     addClashLook(at(s, "clash", meet), C::tarvo, C::zorvak);
                   }});
  shots.push_back({"stun_flash_combo.png", [](Scene& s) {
                     std::vector<ShowcaseFighter> fs = {fighter(C::pemdogreen, false, 17, PoseClip::flashStrike, 0.3),
                                                        fighter(C::zorvakred, true, 2, PoseClip::stun, 0.4)};
                     fs[0].facingRight = false;  // behind the enemy, turned to it
                     fs[1].stunned = true;
                     buildShowcase(s, ArenaMap::forest, {}, fs);
                     hitSpark(s, {7, -84}, 0.03f);
                   }});
  shots.push_back({"dash.png",
                   [](Scene& s) {
                     std::vector<ShowcaseFighter> fs = {fighter(C::nimrel, false, -30), fighter(C::ozzi, true, 26, PoseClip::stun, 0.2)};
                     fs[0].dashing = true;
                     fs[1].stunned = true;
                     auto roots = buildShowcase(s, ArenaMap::water, {}, fs);
                     // roots[0] belongs to fs[0]. The dash needs real movement, so this shot asks
                     // for 10 further frames, in which the fighter travels at 150 units a second
                     // before the picture is taken.
                     roots[0]->addComponent<ShowcaseMover>().velocity = {150, 0, 0};
                   },
                   10});
  shots.push_back({"death.png", [](Scene& s) {
                     std::vector<ShowcaseFighter> fs = {fighter(C::dravelyellow, false, -12),
                                                        fighter(C::zorvakgreen, true, 14, PoseClip::death, 1.0)};
                     // The fallen fighter is set 9 units below the usual -88, and a normalized
                     // time of 1.0 shows the end of the death clip.
                     fs[1].position.y = -97;
                     buildShowcase(s, ArenaMap::desert, {}, fs);
                   }});
  shots.push_back({"mirror.png", [](Scene& s) {
                     std::vector<ShowcaseFighter> fs = {fighter(C::zorvak, false, -12, PoseClip::attack1, 0.4),
                                                        fighter(C::zorvak, true, 12, PoseClip::block, 0.6)};
                     buildShowcase(s, ArenaMap::water, {}, fs);
                   }});
  shots.push_back({"full_gauge_fly.png", [](Scene& s) {
                     std::vector<ShowcaseFighter> fs = {fighter(C::dravelemberhorn, false, -14),
                                                        fighter(C::pemdo, true, 16)};
                     fs[0].fullGauge = true;
                     fs[0].lean = 1;
                     fs[1].lean = -0.7f;
                     buildShowcase(s, ArenaMap::desert, {}, fs);
                   }});
  // One battle picture for each map in kArenaMaps, with the map's name in the file name, so a map
  // added to that list gets its picture without a change here.
  for (ArenaMap map : kArenaMaps)
    shots.push_back({"arena_" + std::string(arenaMapName(map)) + ".png",
                     [map](Scene& s) { buildBattleShowcase(s, map); }});
  return shots;
}

// Draws every shot in one headless engine, one scene after another. Returns 1 if the folder cannot
// be created or if any picture could not be saved; a failed picture is logged and the rest are
// still made.
int runLookDemo(const std::filesystem::path& directory) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    Log::error("look demo: cannot create " + directory.string() + ": " + ec.message());
    return 1;
  }
  EngineConfig config;
  config.headless = true;
  Engine engine(config);
  // With the UI, which draws the captions and the portrait sheet.
  PresentationOptions options;
  options.headless = true;
  options.drawEveryFrame = false;
  RenderSystem& render = installPresentation(engine, options).render;
  // The presentation and the animation must be installed before the first scene is loaded, since
  // the builders create looks and UI that rely on them.
  installAnimation(engine);
  const std::vector<DemoShot> shots = demoShots();
  int failures = 0;
  for (std::size_t i = 0; i < shots.size(); ++i) {
    // Each shot gets a scene index of its own, counted from 1000: the first shot is 1000, the
    // second 1001.
    const int index = 1000 + static_cast<int>(i);
    engine.scenes().registerScene(index, "look_" + shots[i].file, shots[i].build);
    engine.scenes().loadScene(index);
    // Every shot gets at least one frame after the load request, so that its scene is in place
    // before the screenshot; dash.png, with its 10 extra, gets 11.
    engine.stepFrames(1 + shots[i].frames);
    const std::string path = (directory / shots[i].file).string();
    std::string error;
    if (render.saveScreenshot(path, &error)) {
      Log::info("look demo: " + path);
    } else {
      Log::error("look demo: " + path + ": " + error);
      ++failures;
    }
  }
  engine.shutdown();
  return failures == 0 ? 0 : 1;
}

}  // namespace tempest::look
