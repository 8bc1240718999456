// The test-automation script parser: any bytes are a script or an error naming a
// line; every number it keeps is within its command's range.
#include <cmath>
#include <string>

#include "FuzzTarget.h"
#include "platform/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tempest;
  const Script script = parseScript(fuzz::Text(data, size), "fuzz.txt");
  FUZZ_CHECK(script.ok() || (script.commands.empty() && script.error.rfind("fuzz.txt:", 0) == 0));
  for (const ScriptCommand& c : script.commands) {
    using K = ScriptCommand::Kind;
    if (c.kind == K::frames) FUZZ_CHECK(c.frames >= 0 && c.frames <= kMaxScriptFrames);
    if (c.kind == K::seconds) FUZZ_CHECK(c.seconds >= 0 && c.seconds <= kMaxScriptSeconds);
    if (c.kind == K::stick) FUZZ_CHECK(std::fabs(c.point.x) <= 1 && std::fabs(c.point.y) <= 1);
    if (c.kind == K::touch || c.kind == K::drag)
      FUZZ_CHECK(std::isfinite(c.point.x) && std::isfinite(c.point.y));
    if (c.kind == K::expect && c.property == "fill") FUZZ_CHECK(c.fill >= 0 && c.fill <= 1);
  }
  return 0;
}
