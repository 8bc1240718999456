// The game started without a command word: until the menus exist, a quick versus
// fight in a window; headless (or driven by --script) only the frames asked for.
#pragma once

namespace tempest::app {

struct Invocation;

int runPlay(const Invocation& inv);

}  // namespace tempest::app
