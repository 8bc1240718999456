/*
 * Fills in the question's text and wires OK to act before closing, Cancel to close.
 */
#include "shell/Dialogue_QuitApp.h"

namespace tempest {

void Dialogue_QuitApp::Display(const DescriptionInfo& info) {
  if (txtContent) txtContent->text = info.content;
}

void Dialogue_QuitApp::Start() {
  Wire(btnOK.get(), {DialogStep::confirm, DialogStep::close});
  Wire(btnCancel.get(), {DialogStep::close});
}

}  // namespace tempest
