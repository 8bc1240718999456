// The `look-demo [DIR]` command: the look's showcase pictures (app/commands/LookDemo.h)
// drawn headless into DIR (default: look-shots). Needs no display or save.
#pragma once

namespace tempest::app {

struct Invocation;

int runLookDemo(const Invocation& inv);

}  // namespace tempest::app
