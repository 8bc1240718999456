// The fighter palette asset (assets/look/fighters.json): any bytes give palettes,
// the neutral ones with an error when the text is not a palette file.
#include "FuzzTarget.h"
#include "look/FighterPalette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tempest;
  const look::PaletteLoadResult r = look::parseFighterPalettes(fuzz::Text(data, size), "fuzz.json");
  FUZZ_CHECK(r.ok() || !r.error.empty());
  return 0;
}
