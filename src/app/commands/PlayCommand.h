// The game started without a command word: the start-up chain to the home screen and
// the menus from there, in a window or headless (where, without --frames or --script,
// the run ends once home has been drawn).
#pragma once

namespace tempest::app {

struct Invocation;

int runPlay(const Invocation& inv);

}  // namespace tempest::app
