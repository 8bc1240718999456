// A real small disk for tests of full and read-only storage: a child process gets a
// private tmpfs of a given size mounted on a folder (through a user namespace, so no
// superuser is needed) and runs the test's body there.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

namespace tempest::testing {

// Runs `body` in a child process that sees a fresh tmpfs of `bytes` at `mountPoint`
// (an existing, empty folder). Returns the body's result (the child's exit status;
// 0 for success), or nothing when this machine cannot mount one without privileges
// (no user namespaces): the caller skips. What the body prints on stderr shows in
// the test's output.
std::optional<int> onSmallDisk(const std::filesystem::path& mountPoint, std::size_t bytes,
                               const std::function<int()>& body);

// Inside onSmallDisk: fills the disk until at most `leave` bytes are free (the
// filler is `mountPoint`/filler). False if it could not.
bool fillDisk(const std::filesystem::path& mountPoint, std::size_t leave = 0);

// Inside onSmallDisk: makes the disk read-only. False if it could not.
bool makeReadOnly(const std::filesystem::path& mountPoint);

}  // namespace tempest::testing
