// Tempest Duel: the command line read, then the command it names run.
#include "app/Commands.h"

int main(int argc, char** argv) {
  using namespace tempest::app;
  return run(CommandLine::parse(argc, argv));
}
