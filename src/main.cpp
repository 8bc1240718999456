// Tempest Duel: command line, backend choice, engine run.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/look/LookDemo.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"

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
  look-demo [--out DIR]  draw the fighters, effects and arenas at key moments into
                         PNG files in DIR (default: look-shots), headless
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
  if (cl.command == "look-demo") {
    const std::string out = cl.option("--out").value_or("look-shots");
    return look::runLookDemo(out);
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
  engine.run();
  return 0;
}
