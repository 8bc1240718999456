// The `dump-sounds` command: every clip of the sound bank as a WAV file, with its
// measurements, so a sound change is checked without ears.
//
//   tempest dump-sounds DIR    writes DIR/<name>.wav for every effect and music track
//                              and prints a table of levels and checks
#pragma once

#include <filesystem>
#include <iosfwd>

namespace tempest {

// Synthesises every clip of the sound bank, writes <dir>/<name>.wav for each and a
// table of the measurements (platform/audio/ClipAnalysis.h) to `out`. Returns 0 when
// every clip passed its checks and was written, 1 otherwise (problems are listed,
// never thrown).
int dumpSounds(const std::filesystem::path& dir, std::ostream& out);

}  // namespace tempest
