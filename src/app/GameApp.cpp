#include "app/GameApp.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>

#include "app/Command.h"
#include "app/commands/UiDemo.h"
#include "app/harness/FightExtras.h"
#include "app/harness/Replay.h"
#include "app/harness/ReplayPlayer.h"
#include "app/harness/ReplayRecorder.h"
#include "content/fight/FightScene.h"
#include "content/startup/AppScenes.h"
#include "content/sounds/SoundBank.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/device/Device.h"
#include "platform/net/WebRequests.h"
#include "platform/os/StopSignal.h"
#include "platform/physics/Physics.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Assets.h"
#include "platform/storage/GameConfig.h"
#include "platform/storage/MemoryStore.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenSystem.h"
#include "services/DeviceOverlay.h"
#include "services/ServiceSettings.h"
#include "shell/Ref_GameObjects.h"
#include "shell/UIManager.h"

namespace tempest::app {

namespace {

// Ends a headless start once the home screen has been drawn, or when the start-up
// chain has not finished within kLimitFrames.
class StopAtHome : public ComponentOf<StopAtHome> {
 public:
  static constexpr int kLimitFrames = 3000;
  void Update() override {
    ++frames_;
    const Ref_GameObjects* root = CSingleTons::sRefObjects();
    if (root && root->isComplete) {
      // One more frame: the frame in which home was requested has been drawn.
      if (homeFrames_++ >= 1) Engine::current().requestQuit();
    } else if (frames_ > kLimitFrames) {
      Log::error("the start-up did not reach the home screen within " + std::to_string(kLimitFrames) + " frames");
      if (failed) *failed = true;
      Engine::current().requestQuit();
    }
  }
  bool* failed = nullptr;  // outlives the engine

 private:
  int frames_ = 0;
  int homeFrames_ = 0;
};

}  // namespace

std::optional<int> checkStart(const Invocation& inv, Prepared& prepared, bool fight) {
  const CommandLine& cl = inv.line;
  // Never run invisibly: without a display the player is told how to run the game.
  if (inv.command.needsDisplay && !cl.headless && !Display::displayAvailable()) {
    inv.err << "tempest: no display found; run it on a desktop, under xvfb-run, or with --headless\n";
    return 2;
  }
  if (cl.script) {
    prepared.script = loadScript(*cl.script);
    if (!prepared.script.ok()) {
      inv.err << "tempest: " << prepared.script.error << "\n";
      return 2;
    }
  }
  if (cl.screenshot) {
    // Known before the run, so that the run is not wasted; a write that fails anyway
    // fails the run at its end.
    const std::filesystem::path shot(*cl.screenshot);
    const std::filesystem::path folder = shot.has_parent_path() ? shot.parent_path() : ".";
    std::error_code ec;
    std::string problem;
    if (!std::filesystem::is_directory(folder, ec)) problem = "there is no folder " + folder.string();
    else if (std::filesystem::is_directory(shot, ec)) problem = "it is a folder";
    if (!problem.empty()) {
      inv.err << "tempest: cannot write the screenshot to " << *cl.screenshot << ": " << problem << "\n";
      return 2;
    }
  }
  // Without its assets a fight would only stand still: say which one is missing.
  if (fight) {
    const std::string problem = fightAssetProblem(*openAssets());
    if (!problem.empty()) {
      inv.err << "tempest: " << problem << "\n";
      return 1;
    }
  }
  return std::nullopt;
}

std::optional<int> openSave(const Invocation& inv, Prepared& prepared) {
  if (!inv.command.needsSave) return std::nullopt;
  auto storage = openAppStorage(inv.line.dataDir);
  if (!storage) {
    inv.err << "tempest: " << storage.error() << "\n";
    return 1;
  }
  prepared.storage = std::move(storage.value());
  return std::nullopt;
}

std::optional<int> prepare(const Invocation& inv, Prepared& prepared, bool fight) {
  if (auto failed = checkStart(inv, prepared, fight)) return failed;
  return openSave(inv, prepared);
}

Presentation installGameSystems(Engine& engine, const PresentationOptions& presentation) {
  const Presentation shown = installPresentation(engine, presentation);
  installPhysics(engine);
  installTweens(engine);
  installAnimation(engine);
  installAudio(engine, soundBank());
  installFightScene(engine);
  // The phone's services and web requests, added here rather than on first use: a
  // first use may come from inside another system's hook (a button click).
  engine.addSystem<WebRequests>();
  engine.addSystem<Device>(deviceConfigFrom(engine.state<GameConfig>()));
  // The desktop's advert card and toast, over every screen, for the whole run.
  BuildDeviceOverlay(engine.scenes().keptScene());
  return shown;
}

int runGame(const Invocation& inv, Prepared& prepared, const GameStart& start) {
  const CommandLine& cl = inv.line;
  const Replay* recorded = start.replay;
  // From here on SIGTERM and SIGINT end the run as a quit does, and say so in the status.
  installStopSignalHandlers();
  const bool headless = cl.headless;
  EngineConfig config;
  config.headless = headless;
  config.paced = !headless;
  // A headless fight runs until it ends.
  config.maxFrames = cl.frames.value_or(headless && !cl.script && !start.fight && !start.menus ? 1 : -1);
  if (cl.seed) {
    config.seed = *cl.seed;
  } else if (!headless && !cl.script && !recorded) {
    // A player's run draws differently each time; headless and scripted runs keep
    // the fixed default seed so they repeat. The log names the seed, so a run can
    // be repeated with --seed.
    config.seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    Log::info("seed " + std::to_string(config.seed));
  }
  if (recorded) {
    config.seed = recorded->seed;
    config.frameTime = recorded->frameTime;
  }
  Engine engine(config);
  // The settings file with this run's overrides, before anything reads a setting.
  engine.state<GameConfig>().load(engine.assets(), cl.sets);
  if (cl.clock) engine.startClockAt(*cl.clock);
  if (prepared.storage) engine.setStore(std::move(prepared.storage->store));
  else engine.setStore(std::make_unique<MemoryStore>());
  // Before every other system: the recorder tells the player's controls from the
  // fighters' own calls by the moment inside the frame.
  const ReplayVerdict* verdict = recorded ? &InstallReplayPlayback(engine, *recorded, inv.out) : nullptr;
  const bool* recordingFailed =
      start.record ? &InstallReplayRecording(engine, *start.fight, start.autopilot, *start.record, inv.err) : nullptr;
  if (start.autopilot) InstallAutopilot(engine, *start.autopilot);
  PresentationOptions presentation;
  presentation.headless = headless;
  if (cl.screenshot) presentation.screenshotPath = *cl.screenshot;
  // A headless fight draws only the frames a screenshot asks for.
  if (start.fight && headless) presentation.drawEveryFrame = false;
  const Presentation shown = installGameSystems(engine, presentation);
  if (prepared.storage) {
    // The schedule lasts from run to run in the data directory, on the engine's clock.
    DesktopNotificationsOptions notices;
    notices.file = prepared.storage->directory.root() / kNotificationsFile;
    notices.now = [&engine] { return engine.clock().now(); };
    notices.display = desktopNotificationDisplay(headless);
    Device::get().setNotifications(std::make_unique<DesktopNotifications>(std::move(notices)));
  }

  if (start.uiDemo) {
    registerUiDemo(engine.scenes());
    engine.scenes().loadScene(kUiDemoBuildIndex);
  }

  bool homeNotReached = false;
  if (start.menus) {
    // TEMPEST_CONNECTIVITY_URL points the check elsewhere (a test's local server), as
    // --set connectivity.url=... does.
    ConnectivitySettings& net = engine.state<ConnectivitySettings>();
    net.offline = cl.offline || engine.state<GameConfig>().flag("connectivity.offline", false);
    if (const char* url = std::getenv("TEMPEST_CONNECTIVITY_URL")) net.url = url;
    ServiceSettings& services = ServiceSettingsOf();
    services = ReadServiceSettings(engine.state<GameConfig>());
    services.offline = services.offline || cl.offline;
    if (prepared.storage) services.dataFolder = prepared.storage->directory.root();
    installAppScenes(engine);
    engine.scenes().loadScene(GameScenes::services);
    if (headless && !cl.script && !cl.frames)
      engine.scenes().keptScene().createObject("StopAtHome").addComponent<StopAtHome>().failed = &homeNotReached;
  }

  if (start.fight) InstallFightCommand(engine, *start.fight, headless && !cl.script, inv.out, !recorded);

  int status = 0;
  if (cl.script) {
    ScriptRunner runner(engine, std::move(prepared.script));
    const ScriptResult result = runner.run();
    if (result.exitCode != 0) inv.err << "tempest: " << result.message << "\n";
    status = result.exitCode;
    if (cl.screenshot) {
      std::string error;
      if (!shown.render.saveScreenshot(*cl.screenshot, &error)) {
        inv.err << "tempest: " << error << "\n";
        if (status == 0) status = 1;
      }
    }
    // In a window the game goes on after a passing script until the player quits.
    if (!headless && status == 0 && !result.quitRequested) engine.run();
  } else {
    if (cl.screenshot) shown.render.screenshotAtEnd(*cl.screenshot);
    engine.run();
  }
  engine.shutdown();
  if (verdict && verdict->ended && !verdict->matches && status == 0) status = 1;
  if (recordingFailed && *recordingFailed && status == 0) status = 1;
  if (homeNotReached && status == 0) status = 1;
  if (shown.render.failedScreenshots() > 0 && status == 0) status = 1;
  if (const auto failure = engine.store() ? engine.store()->writeFailure() : std::nullopt) {
    inv.err << "tempest: the game could not save: " << *failure << "\n";
    if (status == 0) status = 1;
  }
  if (const int signal = stopSignal()) {
    inv.err << "tempest: stopped by signal " << signal << "\n";
    return 128 + signal;
  }
  return status;
}

}  // namespace tempest::app
