// Writing the files the game makes besides its settings store: replays (--record),
// screenshots, state dumps, sound dumps and the files cached in the data directory.
//
// A file is never written in place. The content goes to a new temporary file created
// exclusively (never an existing file, never through a link) in the destination's
// folder, is synced, and replaces the destination by rename; then the folder is
// synced. So a reader sees the old file or the whole new one, even if the process is
// killed mid-write, and a link planted at the temporary name is never followed. A
// destination that exists but is not a regular file (a folder, a device such as
// /dev/full, a pipe, a symbolic link) is refused and left as it is.
//
// Errors are one line that names the destination: "cannot write 'P': why", or, when
// the caller says what the file is, "cannot write the replay to P: why". A full disk
// says "disk full".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/StorageResult.h"

namespace tempest {

// Replaces (or creates) `destination` with `bytes` as described above.
StorageStatus writeFileReplacing(const std::filesystem::path& destination, std::string_view bytes,
                                 std::string_view what = {});

// Whether writeFileReplacing(destination) would be allowed now: the destination is
// absent or a regular file, and its folder takes a new file (one is created
// exclusively and removed again). For checking a path before long work, such as a
// fight that is recorded.
StorageStatus checkFileWritable(const std::filesystem::path& destination, std::string_view what = {});

// An errno value as message text; ENOSPC and EDQUOT read "disk full (...)".
std::string describeSystemError(int error);

}  // namespace tempest
