/*
 * Renders the sound effects and then the music tracks to PCM, and passes each result through one
 * shared step that measures it, writes it as a WAV file and prints a table row. Problems gather in
 * a counter that decides the last line and the exit status, so trouble with one clip does not stop
 * the rest. Only a folder that cannot be created ends the run early.
 */
#include "app/commands/DumpSounds.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "content/sounds/SoundBank.h"
#include "platform/audio/ClipAnalysis.h"
#include "platform/audio/Wav.h"
#include "platform/storage/FileWriter.h"

namespace tempest {

namespace {

std::string format(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

}  // namespace

int dumpSounds(const std::filesystem::path& dir, std::ostream& out) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    out << "dump-sounds: cannot create " << dir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  int failures = 0;
  char line[256];
  std::snprintf(line, sizeof line, "%-16s %6s %7s %7s %8s %8s %7s %9s  %s\n", "clip", "sec", "peakdB", "rmsdB",
                "loud dB", "DC", "synthms", "seam", "problems");
  out << line;
  auto report = [&](const std::string& name, const synth::Pcm& pcm, bool loop, bool music, double ms) {
    const ClipReport r = analyseClip(name, pcm, loop, music);
    const std::filesystem::path file = dir / (name + ".wav");
    const std::vector<std::uint8_t> bytes = encodeWav(pcm);
    const StorageStatus written =
        writeFileReplacing(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Analysis problems and a failed write share this one text, joined with "; ", so a clip with
    // several troubles adds one to the count, and "ok" is printed only when the text is empty.
    std::string problems;
    for (const auto& s : r.problems) problems += (problems.empty() ? "" : "; ") + s;
    if (!written) problems += (problems.empty() ? "" : "; ") + written.error();
    if (!problems.empty()) ++failures;
    const std::string seam = loop ? format("%.4f", r.seamJump) + "/" + format("%.4f", r.seamLocalStep) : "-";
    std::snprintf(line, sizeof line, "%-16s %6.2f %7.2f %7.1f %8.1f %8.5f %7.1f %9s  %s\n", name.c_str(),
                  r.lengthSec, r.peakDb, r.rmsDb, r.loudestRmsDb, r.dcOffset, ms, seam.c_str(),
                  problems.empty() ? "ok" : problems.c_str());
    out << line;
  };
  using Clock = std::chrono::steady_clock;
  for (const synth::ClipRecipe& clip : soundEffects()) {
    const auto t0 = Clock::now();
    const synth::Pcm pcm = synth::render(clip);
    // The clock is read while the arguments are built, before report runs, so the milliseconds
    // cover rendering but not analysis or file writing.
    report(clip.name, pcm, clip.loop, false, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  for (const synth::SongRecipe& song : musicTracks()) {
    // A song with validation problems is still rendered and written; its problems stand above its
    // table row.
    for (const std::string& problem : synth::validate(song)) {
      out << "  " << problem << "\n";
      ++failures;
    }
    const auto t0 = Clock::now();
    const synth::Pcm pcm = synth::render(song);
    report(song.name, pcm, true, true, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  out << (failures == 0 ? "every clip passed; WAV files in " : std::to_string(failures) + " clip(s) with problems; WAV files in ")
      << dir.string() << "\n";
  return failures == 0 ? 0 : 1;
}

}  // namespace tempest
