/*
 * Wires the message's single button to a plain close.
 */
#include "shell/Dialogue_Ok.h"

namespace tempest {

void Dialogue_Ok::Start() { Wire(btnOK.get(), {DialogStep::close}); }

}  // namespace tempest
