// Reading a whole file named from outside (a replay, a script, a font): only a
// regular file of a bounded size is read, so a path that names a folder, a device
// such as /dev/zero or a pipe gives an error instead of an exception or a read
// that never ends. Nothing here throws.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tempest {

// The bytes of the file at `path`, or nothing with `error` saying why ("it is a
// folder", "it is not a regular file", "it is larger than 65536 bytes", or the
// system's reason it cannot be opened or read).
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

}  // namespace tempest
