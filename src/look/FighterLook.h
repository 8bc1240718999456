// The fighter figure in the world: a renderer on a child of the fighter's root that
// poses the figure from the fighter's animator every frame and draws it.
//
// Facing: the figure faces its object's local −x, so a fighter with rotation 0 faces
// −x and one turned 180° about y faces +x (the camera mirrors it).
//
// Where the pose comes from, each LateUpdate (after the animator has evaluated):
//   * `manual`, when set (menus, previews, the look demo): used as it is;
//   * else the animator (`animator`, or the first Animator under the fighter's root,
//     found when first needed): its state's clip (or name), normalised time and
//     length; the int parameter "flying" gives the lean (smoothed), the bool
//     "power" the charging flag;
//   * then `flagReader`, when set, may correct the flags from the fighter's own
//     components (the fight's Character knows when a flash-combo dash runs) and
//     set the side (a template shared by both sides learns it from the match).
// Without a flag reader a dash is recognised by speed: the root moving faster than
// `dashSpeed` units per second while the state is idle. A dash leaves afterimages in
// the fighter's aura colour.
//
// Changing state blends from the last pose over `crossfadeSeconds`, so no state
// pops. Everything here reads scaled time: a paused game holds the figure still.
#pragma once

#include <array>
#include <optional>

#include "look/FighterFigure.h"
#include "look/FighterPalette.h"
#include "look/FighterPose.h"
#include "platform/animation/Animator.h"
#include "platform/render/Renderer.h"

namespace tempest::look {

class FighterLook : public ComponentOf<FighterLook, Renderer> {
 public:
  // Corrects the flags of `input` (and the side of `look`) from the fighter's root
  // object (the look's parent).
  using FlagReader = void (*)(const GameObject& root, FighterLook& look, PoseInput& input);

  CharacterIDs id = CharacterIDs::tarvo;
  bool enemySide = false;
  Ref<Animator> animator;
  FlagReader flagReader = nullptr;
  std::optional<PoseInput> manual;
  float crossfadeSeconds = 0.06f;
  float leanRate = 6.0f;     // how fast the lean follows "flying", per second
  float dashSpeed = 85.0f;   // units per second
  FigureStyle style;

  FighterLook() { sortingLayer = "Fighters"; }

  const FighterPalette& palette() const;
  const BodyDims& dims() const { return dims_; }
  const PoseInput& input() const { return input_; }
  const Skeleton& skeleton() const { return skeleton_; }
  bool dashing() const { return input_.dashing; }
  // Points of the posed figure in this object's local space (effects follow them).
  Vec3 headLocal() const { return toLocal(skeleton_.head); }
  Vec3 bodyLocal() const { return toLocal((skeleton_.pelvis + skeleton_.neck) * 0.5f); }
  Vec3 handLocal(int index) const { return toLocal(skeleton_.hand[static_cast<std::size_t>(index & 1)]); }
  Vec3 toLocal(Vec2 poseSpace) const { return {-poseSpace.x, poseSpace.y, 0}; }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void draw(Painter& painter) const override;
  void describe(StateWriter& out) const override;

  // Poses the figure for `in` at once (no crossfade): menus and tests.
  void setPose(const PoseInput& in);

 private:
  void refreshColors();
  void readAnimator(double dt);

  // Cached look of this id and side.
  CharacterIDs colorsFor_ = CharacterIDs::noname;
  bool colorsEnemy_ = false;
  FigureColors colors_{};
  BodyDims dims_{};

  PoseInput input_;
  PoseKey pose_;
  Skeleton skeleton_;
  PoseKey fadeFrom_;
  float fadeLeft_ = 0;
  PoseClip lastClip_ = PoseClip::idle;
  std::uint64_t lastStateChanges_ = 0;
  bool havePose_ = false;
  float lean_ = 0;
  Vec3 lastRootPosition_{0};
  bool haveRootPosition_ = false;

  // Afterimages of a dash: world positions and poses of the last frames.
  struct Ghost {
    Vec3 world{0};
    Skeleton skeleton;
    float age = 1e9f;
  };
  static constexpr std::size_t kGhosts = 5;
  std::array<Ghost, kGhosts> ghosts_{};
  std::size_t nextGhost_ = 0;
  float ghostClock_ = 0;
};

}  // namespace tempest::look
