/*
 * Replaces a file as a whole by way of a temporary file beside it, and offers a dry run of the
 * same preparation. Both entry points build the message head, split the destination, open its
 * folder, check what is already there and create the temporary, passing a failed step's status
 * straight back. Once the folder is open, the file calls go through its descriptor (fstatat,
 * openat, renameat, unlinkat), so they keep to one folder even if its path is renamed meanwhile.
 * Write, file sync, close, rename and folder sync must keep that order for the new content to be
 * durable.
 */
#include "platform/storage/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/storage/Descriptor.h"

namespace tempest {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// "cannot write 'P'", or "cannot write the replay to P" when the caller names the file.
std::string headOf(const fs::path& destination, std::string_view what) {
  if (what.empty()) return "cannot write " + quoted(destination);
  return "cannot write " + std::string(what) + " to " + destination.string();
}

// The destination split into its folder and its name in that folder.
struct Place {
  fs::path folder;
  std::string name;
};

// Works on the path's text alone, without touching the disk: "a/b.txt" gives folder "a" and name
// "b.txt", while "a/" and "a/.." are refused because they leave no file name.
StorageResult<Place> placeOf(const fs::path& destination, const std::string& head) {
  using R = StorageResult<Place>;
  if (destination.empty()) return R::failure(head + ": the name is empty");
  const std::string name = destination.filename().string();
  if (name.empty() || name == "." || name == "..")
    return R::failure(head + ": it names a folder");
  fs::path folder = destination.parent_path();
  // A bare name such as "run.bin" has an empty parent path, which open would reject; "." stands
  // for the current folder.
  if (folder.empty()) folder = ".";
  return R::success(Place{std::move(folder), name});
}

StorageStatus openFolder(const Place& place, const std::string& head, Descriptor& dir) {
  dir.fd = ::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir.fd < 0)
    return StorageStatus::failure(head + ": its folder " + quoted(place.folder) +
                                  " cannot be used: " + describeSystemError(errno));
  return StorageStatus::success();
}

// Refuses a destination that exists and is not a regular file; absent is fine.
StorageStatus checkDestination(int dir, const std::string& name, const std::string& head) {
  struct stat st{};
  // AT_SYMLINK_NOFOLLOW examines a link itself. Without it a link to a regular file would pass as
  // a regular file.
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return StorageStatus::success();
    return StorageStatus::failure(head + ": " + describeSystemError(errno));
  }
  const char* what = nullptr;
  if (S_ISLNK(st.st_mode)) what = "it is a symbolic link";
  else if (S_ISDIR(st.st_mode)) what = "it is a folder";
  else if (!S_ISREG(st.st_mode)) what = "it is not a regular file (a device, pipe or socket)";
  if (!what) return StorageStatus::success();
  return StorageStatus::failure(head + ": " + what + "; it was left as it is");
}

// A new temporary file beside the destination, created exclusively: an existing file
// or a link of that name is never opened, another name is tried instead.
StorageStatus createTemporary(int dir, const Place& place, const std::string& head, Descriptor& file,
                              std::string& tempName) {
  // Shared by the calls of this process and atomic, so threads writing at the same time take
  // different numbers; the process id in the name keeps processes apart.
  static std::atomic<unsigned> counter{0};
  // Keep the name within NAME_MAX whatever the destination's length.
  const std::string stem = "." + place.name.substr(0, 200) + ".tmp-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = stem + std::to_string(counter++);
    file.fd = ::openat(dir, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file.fd >= 0) return StorageStatus::success();
    // Only a taken name is worth another try; an error such as a missing permission would just
    // repeat.
    if (errno != EEXIST) break;
  }
  return StorageStatus::failure(head + ": cannot create a temporary file in " +
                                quoted(place.folder) + ": " + describeSystemError(errno));
}

}  // namespace

std::string describeSystemError(int error) {
  // Copied at once, because a later strerror call may overwrite the text it returned.
  const std::string text = std::strerror(error);
  if (error == ENOSPC || error == EDQUOT) return "disk full (" + text + ")";
  return text;
}

StorageStatus writeFileReplacing(const fs::path& destination, std::string_view bytes, std::string_view what) {
  const std::string head = headOf(destination, what);
  auto place = placeOf(destination, head);
  if (!place) return StorageStatus::failure(place.error());
  const std::string& name = place.value().name;
  Descriptor dir;
  if (auto opened = openFolder(place.value(), head, dir); !opened) return opened;
  if (auto usable = checkDestination(dir.fd, name, head); !usable) return usable;

  Descriptor file;
  std::string temp;
  if (auto created = createTemporary(dir.fd, place.value(), head, file, temp); !created) return created;
  // The caller's errno comes in as an argument because close and unlinkat may change it before the
  // message is built.
  auto fail = [&](const std::string& step, int error) {
    file.close();
    ::unlinkat(dir.fd, temp.c_str(), 0);
    return StorageStatus::failure(head + ": " + step + ": " + describeSystemError(error));
  };
  if (!writeAll(file.fd, bytes.data(), bytes.size())) return fail("write failed", errno);
  // Without this sync a power cut after the rename could leave the destination's name on content
  // that never reached the disk.
  if (::fsync(file.fd) != 0) return fail("sync failed", errno);
  // Closing can still report a delayed write error, so it is checked while the old file is in
  // place.
  if (file.close() != 0) return fail("close failed", errno);
  // Looked at again just before the rename: something may have appeared meanwhile.
  if (auto usable = checkDestination(dir.fd, name, head); !usable) {
    ::unlinkat(dir.fd, temp.c_str(), 0);
    return usable;
  }
  // Both names are in one folder, hence on one file system, as rename requires. Until this call
  // succeeds the destination keeps its old content.
  if (::renameat(dir.fd, temp.c_str(), dir.fd, name.c_str()) != 0) return fail("cannot replace the file", errno);
  // The rename itself is durable only once the folder is synced.
  if (::fsync(dir.fd) != 0)
    return StorageStatus::failure(head + ": it was written but its folder could not be synced: " +
                                  describeSystemError(errno));
  return StorageStatus::success();
}

// Takes the same steps as writeFileReplacing up to the temporary file, so both refuse for the same
// reasons. The answer holds for this moment only, and room for the content is not tested.
StorageStatus checkFileWritable(const fs::path& destination, std::string_view what) {
  const std::string head = headOf(destination, what);
  auto place = placeOf(destination, head);
  if (!place) return StorageStatus::failure(place.error());
  Descriptor dir;
  if (auto opened = openFolder(place.value(), head, dir); !opened) return opened;
  if (auto usable = checkDestination(dir.fd, place.value().name, head); !usable) return usable;
  Descriptor file;
  std::string temp;
  if (auto created = createTemporary(dir.fd, place.value(), head, file, temp); !created) return created;
  file.close();
  ::unlinkat(dir.fd, temp.c_str(), 0);
  return StorageStatus::success();
}

}  // namespace tempest
