// A plain driver for the fuzz targets where clang's libFuzzer is missing (g++):
//
//   fuzz_<target> FILE|DIR...        runs every input once and exits 0 (the seed
//                                    corpus as an ordinary test)
//   fuzz_<target> --mutate SECONDS [--seed N] [--out DIR] [--timeout S] DIR...
//                                    mutates the inputs of DIR for SECONDS
//
// While mutating, the input being run is kept so that a crash (a sanitizer report,
// an abort, a fatal signal) or a run longer than the timeout writes it to
// DIR/crash-<n> or DIR/timeout-<n> (--out, default ".") before the process dies;
// put it in the corpus once fixed. Mutations: bytes flipped, inserted, removed or
// repeated, whole tokens that readers trip over (deep brackets, huge and tiny
// numbers, quotes), and splices of two inputs.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FuzzTarget.h"

#if defined(__SANITIZE_ADDRESS__)
#define TEMPEST_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Tested inside its own #if because a compiler without __has_feature could not parse the call,
// even behind a defined() check on the same line.
#define TEMPEST_FUZZ_ASAN 1
#endif
#endif
#ifdef TEMPEST_FUZZ_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

namespace fs = std::filesystem;

// The input now running, and where it goes if the process dies on it.
std::vector<std::uint8_t> gCurrent;
// Fixed arrays, so that a signal handler can read the path without allocating. main fills both
// before it sets gMutating.
char gCrashPath[4096] = "crash";
char gTimeoutPath[4096] = "timeout";
// False while the corpus is only replayed: those inputs are files already, so nothing is written
// when one of them fails.
bool gMutating = false;

// Runs inside signal handlers, so it keeps to plain system calls: stdio or an allocation could
// hang on a lock the interrupted code holds. The loop carries on after a partial write and gives
// up on an error.
void writeCurrent(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < gCurrent.size()) {
    const ssize_t n = ::write(fd, gCurrent.data() + done, gCurrent.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  const char note[] = "fuzz: the input is kept in ";
  (void)!::write(2, note, sizeof note - 1);
  (void)!::write(2, path, std::strlen(path));
  (void)!::write(2, "\n", 1);
}

// Shared by the signal handler and the sanitizer's death callback.
void onDeath() {
  if (gMutating) writeCurrent(gCrashPath);
}

// Once the input is saved, the default action is restored and the signal raised again, so the
// process still dies of the original signal and its parent sees that.
extern "C" void onFatalSignal(int signal) {
  onDeath();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Leaves by _exit, which runs no destructors or exit handlers while the target is stopped halfway.
// Status 3 tells a timeout from the 2 of bad usage or unreadable input.
extern "C" void onAlarm(int) {
  if (gMutating) writeCurrent(gTimeoutPath);
  const char note[] = "fuzz: an input ran longer than the timeout\n";
  (void)!::write(2, note, sizeof note - 1);
  ::_exit(3);
}

void installHandlers() {
#ifdef TEMPEST_FUZZ_ASAN
  // The sanitizers report first, then call this; their own signal handlers stay.
  __sanitizer_set_death_callback(onDeath);
  ::signal(SIGABRT, onFatalSignal);
#else
  // SIGABRT is in the list because a failed FUZZ_CHECK ends in abort().
  for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(s, onFatalSignal);
#endif
  ::signal(SIGALRM, onAlarm);
}

// False only when the file cannot be opened; an empty file is a valid input of no bytes.
bool readFile(const fs::path& path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::vector<fs::path> inputsOf(const std::vector<std::string>& places) {
  std::vector<fs::path> files;
  for (const std::string& place : places) {
    std::error_code ec;
    if (fs::is_directory(place, ec)) {
      for (const auto& entry : fs::recursive_directory_iterator(place, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    } else {
      // Whatever is not a directory is taken as a file, even a missing path, so that readFile
      // fails on it and main reports it by name.
      files.emplace_back(place);
    }
  }
  // Directory order is unspecified; sorting gives each input the same corpus index on every run,
  // which a repeated --seed needs to pick the same inputs.
  std::sort(files.begin(), files.end());
  return files;
}

void run(const std::vector<std::uint8_t>& input, unsigned timeoutSec) {
  // Copied before the alarm is set and the target called, so the handlers find exactly the bytes
  // being run. A timeout of 0 sets no alarm.
  gCurrent = input;
  if (timeoutSec) ::alarm(timeoutSec);
  LLVMFuzzerTestOneInput(gCurrent.data(), gCurrent.size());
  if (timeoutSec) ::alarm(0);
}

// Entries 10 to 21, "-1" to "0.5", must stay numbers: mutate() picks from that range when it
// replaces a number. Several sit just past a limit: 1e309 overflows a double, and 4294967306 cut
// to 32 bits becomes 10.
const char* const kTokens[] = {"[",      "]",     "{",     "}",      "\"",      ",",      ":",       "null",
                               "true",   "false", "-1",    "0",      "1e309",   "1e-310", "1e30",    "-1e30",
                               "1e300",  "4294967306", "9223372036854775808", "18446744073709551616", "-0", "0.5",
                               "NaN",    "\\u0000", "\\",   "\n",     "#",       " ",      "\"f\":",  "\"at\":"};

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : random_(seed) {}

  // Takes `v` by value, so the corpus entry stays as it was. One to four edits are applied in
  // turn, each to the result of the last.
  std::vector<std::uint8_t> mutate(std::vector<std::uint8_t> v, const std::vector<std::uint8_t>& other) {
    const int edits = 1 + static_cast<int>(below(4));
    for (int e = 0; e < edits; ++e) {
      // May equal v.size(), which makes an insertion append; the edits that read or erase at this
      // place have to check for it.
      const std::size_t at = v.empty() ? 0 : below(v.size() + 1);
      switch (below(9)) {
        case 0:  // flip a bit
          if (!v.empty()) v[std::min(at, v.size() - 1)] ^= static_cast<std::uint8_t>(1u << below(8));
          break;
        case 1:  // a random byte
          v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(below(256)));
          break;
        case 2:  // remove a run
          if (!v.empty() && at < v.size()) {
            const std::size_t n = std::min(v.size() - at, 1 + below(16));
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(at), v.begin() + static_cast<std::ptrdiff_t>(at + n));
          }
          break;
        case 3:  // repeat a run
          if (!v.empty() && at < v.size()) {
            const std::size_t n = std::min(v.size() - at, 1 + below(32));
            // A copy, since inserting a vector's own range into itself is not allowed.
            const std::vector<std::uint8_t> run(v.begin() + static_cast<std::ptrdiff_t>(at),
                                                v.begin() + static_cast<std::ptrdiff_t>(at + n));
            // One time in eight up to 2000 repeats, otherwise up to 4.
            const std::size_t times = 1 + below(below(8) == 0 ? 2000 : 4);
            for (std::size_t i = 0; i < times && v.size() < kMaxSize; ++i)
              v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
          }
          break;
        case 4:
        case 5: {  // a token
          const char* t = kTokens[below(std::size(kTokens))];
          v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), t, t + std::strlen(t));
          break;
        }
        case 6: {  // replace a number with a token
          // Looks forward from `at` for the next digit and does nothing if there is none. A minus
          // before the number stays: "-12" with the token 1e309 becomes "-1e309".
          std::size_t b = at;
          while (b < v.size() && !(v[b] >= '0' && v[b] <= '9')) ++b;
          std::size_t e2 = b;
          while (e2 < v.size() && ((v[e2] >= '0' && v[e2] <= '9') || v[e2] == '.' || v[e2] == 'e' || v[e2] == '-'))
            ++e2;
          if (b < v.size()) {
            const char* t = kTokens[10 + below(12)];
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(b), v.begin() + static_cast<std::ptrdiff_t>(e2));
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(b), t, t + std::strlen(t));
          }
          break;
        }
        case 7: {  // deep brackets
          const std::size_t depth = 1 + below(below(4) == 0 ? 100000 : 100);
          const bool object = below(2) == 0;
          std::string open, close;
          for (std::size_t i = 0; i < depth; ++i) {
            open += object ? "{\"a\":" : "[";
            close += object ? "}" : "]";
          }
          // The closers go in first and the openers then at the same place, so they end up in
          // front: depth 2 gives "[[]]".
          v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), close.begin(), close.end());
          v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), open.begin(), open.end());
          break;
        }
        case 8:  // splice in part of another input
          if (!other.empty()) {
            const std::size_t from = below(other.size());
            const std::size_t n = std::min(other.size() - from, 1 + below(256));
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                     other.begin() + static_cast<std::ptrdiff_t>(from + n));
          }
          break;
      }
    }
    // The edits may overshoot the limit, so the cut is made here; it can leave brackets unclosed.
    if (v.size() > kMaxSize) v.resize(kMaxSize);
    return v;
  }
  // Zero for n = 0 avoids a division by zero. The plain remainder, unlike a standard distribution,
  // gives the same numbers for a seed with every standard library.
  std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(random_() % n) : 0; }

 private:
  static constexpr std::size_t kMaxSize = 1u << 20;
  std::mt19937_64 random_;
};

int usage() {
  std::fprintf(stderr,
               "usage: fuzz_TARGET FILE|DIR...\n"
               "       fuzz_TARGET --mutate SECONDS [--seed N] [--out DIR] [--timeout S] DIR...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Negative means no --mutate: the corpus is run once.
  double seconds = -1;
  std::uint64_t seed = 1;
  unsigned timeoutSec = 10;
  std::string out = ".";
  std::vector<std::string> places;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    // An option that comes last without its value matches none of these and falls through to the
    // "--" test, which prints the usage.
    if (a == "--mutate" && hasValue) seconds = std::atof(argv[++i]);
    else if (a == "--seed" && hasValue) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--out" && hasValue) out = argv[++i];
    else if (a == "--timeout" && hasValue) timeoutSec = static_cast<unsigned>(std::atoi(argv[++i]));
    else if (a.rfind("--", 0) == 0) return usage();
    else places.push_back(a);
  }
  if (places.empty()) return usage();
  const std::vector<fs::path> files = inputsOf(places);
  std::vector<std::vector<std::uint8_t>> corpus;
  for (const fs::path& f : files) {
    std::vector<std::uint8_t> bytes;
    // One unreadable input stops the run, so a replay cannot pass with part of its corpus left
    // out.
    if (!readFile(f, bytes)) {
      std::fprintf(stderr, "fuzz: cannot read %s\n", f.c_str());
      return 2;
    }
    corpus.push_back(std::move(bytes));
  }
  if (corpus.empty()) {
    std::fprintf(stderr, "fuzz: no inputs in the corpus\n");
    return 2;
  }
  installHandlers();
  if (seconds < 0) {
    for (const auto& input : corpus) run(input, timeoutSec);
    std::printf("fuzz: %zu inputs ran\n", corpus.size());
    return 0;
  }
  // Named by seed, so parallel runs with different seeds keep their files apart; a rerun with the
  // same seed overwrites its own.
  std::snprintf(gCrashPath, sizeof gCrashPath, "%s/crash-%llu", out.c_str(), static_cast<unsigned long long>(seed));
  std::snprintf(gTimeoutPath, sizeof gTimeoutPath, "%s/timeout-%llu", out.c_str(),
                static_cast<unsigned long long>(seed));
  // Set only now that both paths are complete, since from here on the handlers write to them.
  gMutating = true;
  Mutator mutator(seed);
  const auto start = std::chrono::steady_clock::now();
  std::uint64_t runs = 0;
  // The clock is read between inputs only, so the last one may run past the end.
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
    const auto& base = corpus[mutator.below(corpus.size())];
    const auto& other = corpus[mutator.below(corpus.size())];
    run(mutator.mutate(base, other), timeoutSec);
    ++runs;
  }
  // Reached only if every run returned, as a failure or timeout ends the process.
  std::printf("fuzz: %llu mutated inputs ran in %.0f s, none failed\n", static_cast<unsigned long long>(runs), seconds);
  return 0;
}
