// Tempest Duel: command line, backend choice, engine run.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/commands/DumpSounds.h"
#include "app/commands/FightCommand.h"
#include "content/fight/FightScene.h"
#include "content/sounds/SoundBank.h"
#include "platform/storage/MemoryStore.h"
#include "app/harness/FightExtras.h"
#include "app/harness/Replay.h"
#include "app/harness/ReplayPlayer.h"
#include "app/harness/ReplayRecorder.h"
#include "app/commands/Simulation.h"
#include "app/commands/UiDemo.h"
#include "app/commands/LookDemo.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/app/Presentation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/os/StopSignal.h"
#include "platform/physics/Physics.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/AppStorage.h"
#include "platform/storage/Assets.h"
#include "platform/tween/TweenSystem.h"
#include "app/commands/ProfileCommand.h"

namespace {

constexpr const char* kUsage = R"(Tempest Duel - a 2D fighting game

usage: tempest [flags] [command ...]

flags (before or after a command):
  --headless          run without a window (dummy video and audio), no pacing
  --frames N          stop after N frames
  --seed N            seed of the game's random source
  --data-dir DIR      where the save data lives (default: $XDG_DATA_HOME/tempest-duel)
  --screenshot FILE   write the last rendered frame as PNG (in a window: also on F12)
  --script FILE       run a test script against the game (exit status 1 on a failure)
  --ui-demo           show the UI demonstration scene (a developer tool)
  --help              this text

commands:
  profile show            print the saved profile (JSON)
  profile reset [--yes]   delete the saved profile and all progress, after confirming
  dump-sounds DIR         synthesise every sound and music track, write each as
                          DIR/<name>.wav and print its levels and checks
  look-demo [DIR]         draw fighters, effects and arenas at key moments into PNG
                          files in DIR (default: look-shots), headless, then exit
)";

constexpr const char* kUsageEnd = R"(
in the window: F11 toggles full screen, F12 writes a screenshot
in a fight: arrows move, J attack, K block, U charge, I Ki, O flash combo, P pause;
  gamepad: left stick, A attack, B block, X Ki, Y flash combo, right shoulder charge, Start pause
)";

}  // namespace

int main(int argc, char** argv) {
  using namespace tempest;
  const CommandLine cl = CommandLine::parse(argc, argv);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "tempest: %s (see --help)\n", cl.error.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(kUsage, stdout);
    std::fputs(kFightUsage, stdout);
    std::fputs(kReplayUsage, stdout);
    std::fputs(kSimulateUsage, stdout);
    std::fputs(kUsageEnd, stdout);
    return 0;
  }
  // Simulated fights run engines of their own and touch no save data.
  if (cl.command == "simulate") {
    std::vector<std::string> arguments = cl.arguments;
    if (cl.seed) arguments.insert(arguments.end(), {"--seed", std::to_string(*cl.seed)});
    return RunSimulateCommand(arguments, std::cout, std::cerr, isatty(2) != 0);
  }
  if (cl.command == "look-demo") return look::runLookDemo(cl.arguments.empty() ? "look-shots" : cl.arguments[0]);
  if (cl.command == "dump-sounds") {
    if (cl.arguments.empty()) {
      std::fprintf(stderr, "tempest: dump-sounds needs a folder to write to\n");
      return 2;
    }
    return dumpSounds(cl.arguments[0], std::cout);
  }
  // A replay is a fight of the recorded choices, on a profile of its own.
  const bool replay = cl.command == "replay";
  // Until the menus exist, starting the game in a window starts a quick fight.
  const bool quickFight = cl.command.empty() && !cl.headless && !cl.uiDemo && !cl.script;
  const bool fight = cl.command == "fight" || replay || quickFight;
  FightOptions fightOptions;
  FightExtras extras;
  std::optional<Replay> recorded;
  if (replay) {
    if (cl.arguments.size() != 1) {
      std::fprintf(stderr, "tempest: replay needs one file name (see --help)\n");
      return 2;
    }
    std::string error;
    recorded = LoadReplay(cl.arguments[0], error);
    if (!recorded) {
      std::fprintf(stderr, "tempest: %s\n", error.c_str());
      return 2;
    }
    fightOptions = recorded->choices;
  } else if (fight) {
    std::vector<std::string> arguments = cl.arguments;
    if (quickFight) arguments = {"--player", "tarvo", "--mode", "versus", "--difficulty", "easy"};
    extras = TakeFightExtras(arguments);
    if (!extras.error.empty()) {
      std::fprintf(stderr, "tempest: %s (see --help)\n", extras.error.c_str());
      return 2;
    }
    const FightParse parsed = ParseFightCommand(arguments);
    if (!parsed.ok()) {
      std::fprintf(stderr, "tempest: %s (see --help)\n", parsed.error.c_str());
      return 2;
    }
    fightOptions = parsed.options;
    std::string error;
    if (extras.record && !CanWriteReplay(*extras.record, error)) {
      std::fprintf(stderr, "tempest: %s\n", error.c_str());
      return 2;
    }
  }
  // Never run invisibly: without a display the player is told how to run the game.
  const bool needsDisplay = cl.command != "profile" && !cl.headless;
  if (needsDisplay && !Display::displayAvailable()) {
    std::fprintf(stderr,
                 "tempest: no display found; run it on a desktop, under xvfb-run, or with --headless\n");
    return 2;
  }
  Script script;
  if (cl.script) {
    script = loadScript(*cl.script);
    if (!script.ok()) {
      std::fprintf(stderr, "tempest: %s\n", script.error.c_str());
      return 2;
    }
  }
  if (cl.command == "profile") return RunProfileCommand(cl.arguments, cl.dataDir, std::cin, std::cout, std::cerr);
  // Without its assets a fight would only stand still: say which one is missing.
  if (fight) {
    const std::string problem = fightAssetProblem(*openAssets());
    if (!problem.empty()) {
      std::fprintf(stderr, "tempest: %s\n", problem.c_str());
      return 1;
    }
  }
  auto storage = openAppStorage(cl.dataDir);
  if (!storage) {
    std::fprintf(stderr, "tempest: %s\n", storage.error().c_str());
    return 1;
  }

  // From here on SIGTERM and SIGINT end the run as a quit does, and say so in the status.
  installStopSignalHandlers();
  const bool headless = cl.headless;
  EngineConfig config;
  config.headless = headless;
  config.paced = !headless;
  // A headless fight runs until it ends.
  config.maxFrames = cl.frames.value_or(headless && !cl.script && !fight ? 1 : -1);
  if (cl.seed) config.seed = *cl.seed;
  if (recorded) {
    config.seed = recorded->seed;
    config.frameTime = recorded->frameTime;
  }
  Engine engine(config);
  if (replay) engine.setStore(std::make_unique<MemoryStore>());
  else engine.setStore(std::move(storage.value().store));
  // Before every other system: the recorder tells the player's controls from the
  // fighters' own calls by the moment inside the frame.
  const ReplayVerdict* verdict = recorded ? &InstallReplayPlayback(engine, *recorded, std::cout) : nullptr;
  std::optional<Difficulty> autopilot;
  if (extras.autopilot) autopilot = extras.autopilotDifficulty;
  if (recorded) autopilot = recorded->autopilot;
  const bool* recordingFailed =
      extras.record ? &InstallReplayRecording(engine, fightOptions, autopilot, *extras.record, std::cerr) : nullptr;
  if (autopilot) InstallAutopilot(engine, *autopilot);
  PresentationOptions presentation;
  presentation.headless = headless;
  if (cl.screenshot) presentation.screenshotPath = *cl.screenshot;
  // A headless fight draws only the frames a screenshot asks for.
  if (fight && headless) presentation.drawEveryFrame = false;
  const Presentation shown = installPresentation(engine, presentation);
  installPhysics(engine);
  installTweens(engine);
  installAnimation(engine);
  installAudio(engine, soundBank());
  installFightScene(engine);

  if (cl.uiDemo) {
    registerUiDemo(engine.scenes());
    engine.scenes().loadScene(kUiDemoBuildIndex);
  }

  if (fight) InstallFightCommand(engine, fightOptions, headless && !cl.script, std::cout, !recorded);

  int status = 0;
  if (cl.script) {
    ScriptRunner runner(engine, std::move(script));
    const ScriptResult result = runner.run();
    if (result.exitCode != 0) std::fprintf(stderr, "tempest: %s\n", result.message.c_str());
    status = result.exitCode;
    if (cl.screenshot) {
      std::string error;
      if (!shown.render.saveScreenshot(*cl.screenshot, &error)) std::fprintf(stderr, "tempest: %s\n", error.c_str());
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
  if (const auto failure = engine.store() ? engine.store()->writeFailure() : std::nullopt) {
    std::fprintf(stderr, "tempest: the game could not save: %s\n", failure->c_str());
    if (status == 0) status = 1;
  }
  if (const int signal = stopSignal()) {
    std::fprintf(stderr, "tempest: stopped by signal %d\n", signal);
    return 128 + signal;
  }
  return status;
}
