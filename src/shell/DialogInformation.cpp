/*
 * Gives both buttons of the notice the same single closing step.
 */
#include "shell/DialogInformation.h"

namespace tempest {

void DialogInformation::Start() {
  Wire(btnOK.get(), {DialogStep::close});
  Wire(btnPanel.get(), {DialogStep::close});
}

}  // namespace tempest
