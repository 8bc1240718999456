// Tempest Duel: command line, backend choice, engine run.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipAnalysis.h"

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
  dump-sounds DIR     synthesise every sound and music track, write each as
                      DIR/<name>.wav and print its levels and checks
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
    return 0;
  }
  if (cl.command == "dump-sounds") {
    if (cl.arguments.empty()) {
      std::fprintf(stderr, "tempest: dump-sounds needs a folder to write to\n");
      return 2;
    }
    return dumpSounds(cl.arguments[0], std::cout);
  }
  if (!cl.headless && !hasDisplay()) {
    std::fprintf(stderr,
                 "tempest: no display found; run it on a desktop, under xvfb-run, or with --headless\n");
    return 2;
  }

  EngineConfig config;
  config.headless = cl.headless;
  config.paced = !cl.headless;
  config.maxFrames = cl.frames.value_or(cl.headless ? 1 : -1);
  if (cl.seed) config.seed = *cl.seed;
  Engine engine(config);
  installAudio(engine);
  engine.run();
  return 0;
}
