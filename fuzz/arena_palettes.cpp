// The arena palette asset (assets/look/arenas.json).
#include "FuzzTarget.h"
#include "look/ArenaBackground.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tempest;
  const look::ArenaPaletteLoadResult r = look::parseArenaPalettes(fuzz::Text(data, size), "fuzz.json");
  // A refused text must come with a reason; palettes that load are not checked any further.
  FUZZ_CHECK(r.ok() || !r.error.empty());
  return 0;
}
