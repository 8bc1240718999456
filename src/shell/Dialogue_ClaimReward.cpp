/*
 * Wires the reward notice's one button, closing before the action runs.
 */
#include "shell/Dialogue_ClaimReward.h"

namespace tempest {

void Dialogue_ClaimReward::Start() {
  Wire(btnOK.get(), {DialogStep::close, DialogStep::confirm});
}

}  // namespace tempest
