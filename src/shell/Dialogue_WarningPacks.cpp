/*
 * Wires both buttons of the shared notice base to close.
 */
#include "shell/Dialogue_WarningPacks.h"

namespace tempest {

void WarningPack::Start() {
  Wire(btnCancel.get(), {DialogStep::close});
  Wire(btnClose.get(), {DialogStep::close});
}

}  // namespace tempest
