/*
 * Wires OK to act before closing, and Cancel and the panel to close.
 */
#include "shell/Dialogue_Yes_No.h"

namespace tempest {

void Dialogue_Yes_No::Start() {
  Wire(btnOK.get(), {DialogStep::confirm, DialogStep::close});
  Wire(btnCancel.get(), {DialogStep::close});
  Wire(btnPanel.get(), {DialogStep::close});
}

}  // namespace tempest
