/*
 * Wires Watch to the second confirm action before closing, Back to close.
 */
#include "shell/Dialogue_WatchAds_Shop.h"

namespace tempest {

void Dialogue_WatchAds_Shop::Start() {
  Wire(btnWatch.get(), {DialogStep::confirm2, DialogStep::close});
  Wire(btnBack.get(), {DialogStep::close});
}

}  // namespace tempest
