// The application's data directory: where the settings store and every file the game
// keeps live.
//
// Its location is $XDG_DATA_HOME/tempest-duel, or ~/.local/share/tempest-duel when
// XDG_DATA_HOME is unset or not absolute, unless the command line names another
// (`--data-dir DIR`). Opening creates it and proves it writable.
//
// Files are named by paths relative to the directory. Names may come from outside
// (a server lists icon names that are stored here), so a path that is absolute, is
// empty, holds a ".." or NUL, or leads out through a symbolic link is refused.
// Writes go through writeFileReplacing (FileWriter.h): a new temporary file created
// exclusively in the same folder, synced, then renamed over the old file, so a reader
// sees the old file or the new one, never a part, even if the process is killed
// mid-write; a name that is a folder, a device or a link is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/StorageResult.h"

namespace tempest {

class DataDirectory {
 public:
  static constexpr std::string_view kFolderName = "tempest-duel";

  // The directory the game uses: `override` if given, else from the environment
  // values passed in (the XDG data home and the home directory). An error when
  // neither gives an absolute path.
  static StorageResult<std::filesystem::path> resolve(const std::optional<std::string>& override,
                                                      const char* xdgDataHome, const char* home);
  // resolve() with this process's environment.
  static StorageResult<std::filesystem::path> resolveFromEnvironment(const std::optional<std::string>& override);

  // Creates `path` (and its parents) if missing and checks that a file can be
  // written in it. The error names the path.
  static StorageResult<DataDirectory> open(const std::filesystem::path& path);

  const std::filesystem::path& root() const { return root_; }

  // The absolute location of `relative`, or an error when the name is refused.
  StorageResult<std::filesystem::path> locate(std::string_view relative) const;

  bool exists(std::string_view relative) const;
  StorageResult<std::string> readText(std::string_view relative) const;
  StorageResult<std::vector<std::uint8_t>> readBytes(std::string_view relative) const;
  // Atomic replace (see above). The parent folder must exist.
  StorageStatus writeText(std::string_view relative, std::string_view text) const;
  StorageStatus writeBytes(std::string_view relative, const std::vector<std::uint8_t>& bytes) const;
  // Creates the folder and its parents; succeeds if it already exists.
  StorageStatus createDirectory(std::string_view relative) const;

 private:
  explicit DataDirectory(std::filesystem::path root) : root_(std::move(root)) {}
  StorageStatus writeAtomically(std::string_view relative, const char* data, std::size_t size) const;

  std::filesystem::path root_;  // absolute and canonical
};

}  // namespace tempest
