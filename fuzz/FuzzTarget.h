// One fuzz target: a reader of outside data fed arbitrary bytes. Each target file
// defines the libFuzzer entry point; built with clang's libFuzzer it fuzzes, built
// with FuzzDriver.cpp (g++) it runs its seed corpus as a test or mutates it.
// A target returns 0; a broken promise of the reader (a written file that does not
// read back the same) stops it with FUZZ_CHECK.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#define FUZZ_CHECK(condition)                                                           \
  do {                                                                                  \
    if (!(condition)) {                                                                 \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (false)

namespace tempest::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tempest::fuzz
