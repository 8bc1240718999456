// Tempest Duel: command line, backend choice, engine run.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/FightScene.h"
#include "content/Simulation.h"
#include "platform/app/CommandLine.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/storage/AppStorage.h"
#include "platform/tween/TweenSystem.h"
#include "profile/ProfileCommand.h"

namespace {

constexpr const char* kUsage = R"(Tempest Duel - a 2D fighting game

usage: tempest [flags] [command ...]

flags:
  --headless          run without a window (dummy video and audio), no pacing
  --frames N          stop after N frames
  --seed N            seed of the game's random source
  --data-dir DIR      where the save data lives (default: $XDG_DATA_HOME/tempest-duel)
  --screenshot FILE   write the last rendered frame as PNG
  --help              this text

commands:
  profile show            print the saved profile (JSON)
  profile reset [--yes]   delete the saved profile and all progress, after confirming
)";

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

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
    std::fputs(kSimulateUsage, stdout);
    return 0;
  }
  // Simulated fights run engines of their own and touch no save data.
  if (cl.command == "simulate") {
    std::vector<std::string> arguments = cl.arguments;
    if (cl.seed) arguments.insert(arguments.end(), {"--seed", std::to_string(*cl.seed)});
    return RunSimulateCommand(arguments, std::cout, std::cerr, isatty(2) != 0);
  }
  if (cl.command != "profile" && !cl.headless && !hasDisplay()) {
    std::fprintf(stderr,
                 "tempest: no display found; run it on a desktop, under xvfb-run, or with --headless\n");
    return 2;
  }
  auto storage = openAppStorage(cl.dataDir);
  if (!storage) {
    std::fprintf(stderr, "tempest: %s\n", storage.error().c_str());
    return 1;
  }
  SqliteStore& store = *storage.value().store;
  if (cl.command == "profile")
    return runProfileCommand(cl.arguments, store, store.path().string(), std::cin, std::cout, std::cerr);

  EngineConfig config;
  config.headless = cl.headless;
  config.paced = !cl.headless;
  config.maxFrames = cl.frames.value_or(cl.headless ? 1 : -1);
  if (cl.seed) config.seed = *cl.seed;
  Engine engine(config);
  engine.setStore(std::move(storage.value().store));
  installPhysics(engine);
  installTweens(engine);
  installAnimation(engine);
  installFightScene(engine);
  engine.run();
  return 0;
}
