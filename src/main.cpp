// Tempest Duel: command line, backend choice, engine run.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "content/FightScene.h"
#include "content/UiDemo.h"
#include "content/look/LookDemo.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/app/Presentation.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/physics/Physics.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/AppStorage.h"
#include "platform/tween/TweenSystem.h"
#include "profile/ProfileCommand.h"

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
  look-demo [--out DIR]   draw the fighters, effects and arenas at key moments into PNG
                          files in DIR (default: look-shots), headless, then exit

in the window: F11 toggles full screen, F12 writes a screenshot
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
    return 0;
  }
  if (cl.command == "look-demo") return look::runLookDemo(cl.option("--out").value_or("look-shots"));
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
  auto storage = openAppStorage(cl.dataDir);
  if (!storage) {
    std::fprintf(stderr, "tempest: %s\n", storage.error().c_str());
    return 1;
  }
  SqliteStore& store = *storage.value().store;
  if (cl.command == "profile")
    return runProfileCommand(cl.arguments, store, store.path().string(), std::cin, std::cout, std::cerr);

  const bool headless = cl.headless;
  EngineConfig config;
  config.headless = headless;
  config.paced = !headless;
  config.maxFrames = cl.frames.value_or(headless && !cl.script ? 1 : -1);
  if (cl.seed) config.seed = *cl.seed;
  Engine engine(config);
  engine.setStore(std::move(storage.value().store));
  PresentationOptions presentation;
  presentation.headless = headless;
  if (cl.screenshot) presentation.screenshotPath = *cl.screenshot;
  const Presentation shown = installPresentation(engine, presentation);
  installPhysics(engine);
  installTweens(engine);
  installAnimation(engine);
  installFightScene(engine);

  if (cl.uiDemo) {
    registerUiDemo(engine.scenes());
    engine.scenes().loadScene(kUiDemoBuildIndex);
  }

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
  return status;
}
