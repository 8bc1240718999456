/*
 * Wires Spin to close before its action runs, Back to close.
 */
#include "shell/Dialogue_GoSpin.h"

namespace tempest {

void Dialogue_GoSpin::Start() {
  Wire(btnSpin.get(), {DialogStep::close, DialogStep::confirm});
  Wire(btnBack.get(), {DialogStep::close});
}

}  // namespace tempest
