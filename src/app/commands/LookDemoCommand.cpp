/*
 * Hands the command line's first argument to the renderer as its target folder and returns the
 * renderer's exit status.
 */
#include "app/commands/LookDemoCommand.h"

#include "app/Command.h"
#include "app/commands/LookDemo.h"

namespace tempest::app {

int runLookDemo(const Invocation& inv) {
  const std::vector<std::string>& arguments = inv.line.arguments;
  return look::runLookDemo(arguments.empty() ? "look-shots" : arguments[0]);
}

}  // namespace tempest::app
