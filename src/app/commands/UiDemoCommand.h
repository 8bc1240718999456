// The `ui-demo` command (also spelt `--ui-demo`): the UI demonstration scene
// (app/commands/UiDemo.h) in a window, or headless for --frames and scripts.
#pragma once

namespace tempest::app {

struct Invocation;

int runUiDemo(const Invocation& inv);

}  // namespace tempest::app
