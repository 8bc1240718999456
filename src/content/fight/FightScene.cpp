/*
 * Builds the scene in which fights take place, registers it with the engine and checks the assets
 * it reads. The builder sets the collision rules, then creates the arena, spawn points, effects
 * and fighter templates, and only then the CGame object, which receives references to them.
 * Dressing the scene comes last, since it works on what is already there. installFightScene
 * prepares the engine's modules, and fightAssetProblem lets a caller learn of unusable assets
 * before a fight is started.
 */
#include "content/fight/FightScene.h"

#include <string>

#include "ai/AIController.h"
#include "content/fight/FighterAnimator.h"
#include "content/fight/FighterTemplates.h"
#include "look/ArenaBackground.h"
#include "look/FightLook.h"
#include "look/FighterPalette.h"
#include "fighter/Character.h"
#include "foundation/Enums.h"
#include "match/CGame.h"
#include "match/CameraController.h"
#include "match/FighterSetters.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/storage/Assets.h"
#include "platform/tween/TweenSystem.h"

namespace tempest {

namespace {
constexpr float kGroundThickness = 20.0f;
constexpr float kGroundWidth = 400.0f;
}  // namespace

void BuildWaitingRoom(Scene& scene) {
  // The ignored pairs belong to this scene's physics world, so they are set again whenever the
  // scene is built.
  CollisionLayers& layers = scene.extension<PhysicsWorld>().layers();
  layers.ignore(kLayerHitBox, kLayerArena);
  layers.ignore(kLayerHitBox, kLayerHitBox);
  layers.ignore(kLayerProjectile, kLayerArena);
  layers.ignore(kLayerHitBox, kLayerProjectile);  // blasts and beams meet fighters and each other only

  GameObject& arena = scene.createObject("Arena");
  GameObject& ground = scene.createObject("Ground", &arena);
  ground.setLayer(kLayerArena);
  // A box is placed by its centre, so it is lowered by half its thickness to bring its top to the
  // ground line: with the line at -105 the centre is -115.
  ground.transform().setPosition(Vec3(0.0f, CGame::kGroundLine - kGroundThickness * 0.5f, 0.0f));
  ground.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = Vec2(kGroundWidth, kGroundThickness)});

  GameObject& spawnPlayer = scene.createObject("SpawnPlayer", &arena);
  spawnPlayer.transform().setPosition(kPlayerSpawn);
  // A fighter faces left when unturned, so the player's spawn is rotated half a turn to face right
  // and the enemy's is left as it is.
  spawnPlayer.transform().setEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
  GameObject& spawnEnemy = scene.createObject("SpawnEnemy", &arena);
  spawnEnemy.transform().setPosition(kEnemySpawn);

  GameObject& effects = scene.createObject("ArrivalEffects");
  std::vector<Ref<GameObject>> effectList;
  // The order of the names becomes the order of effectListPre, so anything that picks an effect by
  // index depends on it. All of them start inactive.
  for (const char* name : {"ArrivalFlash", "ArrivalBurst", "ArrivalVortex", "ArrivalStorm", "ArrivalOverlay"}) {
    GameObject& fx = scene.createObject(name, &effects);
    fx.setActive(false);
    effectList.emplace_back(&fx);
  }

  GameObject& templates = scene.createObject("FighterTemplates");
  std::vector<Ref<Character>> characters;
  // Ids start at 1 and the list at 0, so the template for id 1 is characters[0] and the one for id
  // 15 is characters[14].
  for (int id = 1; id <= 15; ++id) {
    GameObject& t = BuildFighterTemplate(scene, &templates, static_cast<CharacterIDs>(id));
    characters.emplace_back(t.getComponent<Character>());
  }

  GameObject& camera = scene.createObject("BattleCamera");
  camera.transform().setPosition(Vec3(0.0f, -70.0f, -10.0f));
  Camera& view = camera.addComponent<Camera>();
  view.orthographicSize = 40.0f;
  view.depth = kBattleCameraDepth;
  view.clearBackground = false;  // the arena's sky covers the whole view
  // The same distance as the camera's starting z of -10, so the two values should be changed
  // together.
  camera.addComponent<CameraController>().distanceCamToCharacter = -10.0f;

  scene.createObject("AI").addComponent<AIController>();

  CGame& game = scene.createObject("Game").addComponent<CGame>();
  // The player comes first and the enemy second; the position in this list is all that tells them
  // apart.
  game.startingPositions = {&spawnPlayer, &spawnEnemy};
  game.characters = std::move(characters);
  game.effectListPre = std::move(effectList);

  look::dressFightScene(scene, look::arenaMapForScene(scene.buildIndex()));  // backdrop, camera, KO flash
}

void installFightScene(Engine& engine) {
  installPhysics(engine);
  installAnimation(engine);
  installTweens(engine);
  installFighterSetters(engine);  // `set FIGHTER hitpoint|ki N` in scripts
  // Registering only when the index is free lets this be called repeatedly, and a scene already
  // registered there keeps its builder.
  if (!engine.scenes().hasScene(GameScenes::waiting_room))
    engine.scenes().registerScene(GameScenes::waiting_room, "waiting_room", BuildWaitingRoom);
}

std::string fightAssetProblem(const Assets& assets) {
  // The checks stop at the first failure, so a later asset is reported only once the earlier ones
  // load. The loaded results are dropped here; only the error text is returned.
  if (AnimatorControllerLoadResult animator = loadFighterAnimator(assets); !animator) return animator.error;
  if (look::PaletteLoadResult fighters = look::loadFighterPalettes(assets); !fighters.ok()) return fighters.error;
  if (look::ArenaPaletteLoadResult arenas = look::loadArenaPalettes(assets); !arenas.ok()) return arenas.error;
  return {};
}

}  // namespace tempest
