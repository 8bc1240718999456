/*
 * Chooses the data directory, proves it usable and maps relative names to files inside it. open()
 * stores a canonical root, and the reads, the writes and createDirectory pass their names through
 * locate(), which compares resolved paths with that root. Reads collect the whole file in memory;
 * writes hand the located path to writeFileReplacing. Errors travel back as results whose text
 * names the path or file name concerned.
 */
#include "platform/storage/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/storage/FileWriter.h"
#include "platform/storage/Descriptor.h"

namespace tempest {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string errnoText(int error) { return describeSystemError(error); }

// Reads until the end instead of relying on a reported size. On Linux a folder can be opened this
// way, but its first read fails, so it still ends in an error.
StorageResult<std::string> readAll(const fs::path& path) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return StorageResult<std::string>::failure("cannot read " + quoted(path) + ": " + errnoText(errno));
  std::string content;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return StorageResult<std::string>::failure("cannot read " + quoted(path) + ": " + errnoText(errno));
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return StorageResult<std::string>::success(std::move(content));
}

// Whether `inner` is `outer` or lies below it (both absolute and normalised).
bool isWithin(const fs::path& inner, const fs::path& outer) {
  // Compares whole path parts, not characters: "/data/game2" is not within "/data/game", though
  // its text starts the same, while "/data/game/a" is.
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// Null, which getenv gives for an unset variable, and empty text both count as not absolute, so
// resolve() falls through to its next choice.
bool isAbsoluteText(const char* text) { return text && *text && fs::path(text).is_absolute(); }

}  // namespace

StorageResult<fs::path> DataDirectory::resolve(const std::optional<std::string>& override, const char* xdgDataHome,
                                               const char* home) {
  using R = StorageResult<fs::path>;
  // An override wins over the environment, and an empty one is an error rather than a fall-back. A
  // relative one is taken from the current folder: "saves/../x" in /home/a becomes /home/a/x.
  if (override) {
    if (override->empty()) return R::failure("the data directory given with --data-dir is empty");
    std::error_code ec;
    fs::path absolute = fs::absolute(*override, ec);
    if (ec) return R::failure("cannot use the data directory '" + *override + "': " + ec.message());
    return R::success(absolute.lexically_normal());
  }
  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  if (isAbsoluteText(xdgDataHome)) return R::success((fs::path(xdgDataHome) / kFolderName).lexically_normal());
  // A home of /home/a gives /home/a/.local/share/tempest-duel.
  if (isAbsoluteText(home))
    return R::success((fs::path(home) / ".local" / "share" / kFolderName).lexically_normal());
  return R::failure(
      "cannot find a data directory: neither XDG_DATA_HOME nor HOME is an absolute path; name one with "
      "--data-dir DIR");
}

StorageResult<fs::path> DataDirectory::resolveFromEnvironment(const std::optional<std::string>& override) {
  return resolve(override, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

StorageResult<DataDirectory> DataDirectory::open(const fs::path& path) {
  using R = StorageResult<DataDirectory>;
  std::error_code ec;
  fs::create_directories(path, ec);
  // An error is passed over when the directory is there all the same, since only its presence
  // matters here.
  if (ec && !fs::is_directory(path))
    return R::failure("cannot create the data directory " + quoted(path) + ": " + ec.message());
  if (!fs::is_directory(path, ec)) return R::failure("the data directory " + quoted(path) + " is not a directory");
  // locate() resolves links before comparing with the root, so the root must be resolved too; kept
  // as a path through a link, it would make its own files look outside.
  fs::path root = fs::canonical(path, ec);
  if (ec) return R::failure("cannot use the data directory " + quoted(path) + ": " + ec.message());

  // Prove it writable by writing: permission bits, read-only mounts and ACLs all
  // show up here, where a permission query could be wrong.
  const fs::path probe = root / (".write-test-" + std::to_string(::getpid()));
  // The process id in the probe's name keeps two games starting at once from sharing a probe file.
  Descriptor file{::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
  if (file.fd < 0)
    return R::failure("the data directory " + quoted(path) + " is not writable: " + errnoText(errno));
  const bool written = writeAll(file.fd, "ok", 2);
  // Saved before close and unlink, either of which may overwrite errno. The probe is removed
  // whether or not the write worked.
  const int writeError = errno;
  file.close();
  ::unlink(probe.c_str());
  if (!written)
    return R::failure("the data directory " + quoted(path) + " is not writable: " + errnoText(writeError));
  return R::success(DataDirectory(std::move(root)));
}

StorageResult<fs::path> DataDirectory::locate(std::string_view relative) const {
  using R = StorageResult<fs::path>;
  // Shows the name up to its first NUL; without one, find gives npos and substr keeps the whole
  // name.
  const std::string shown(relative.substr(0, relative.find('\0')));
  auto refuse = [&](const char* why) {
    return R::failure("refused file name '" + shown + "' in " + quoted(root_) + ": " + why);
  };
  if (relative.empty()) return refuse("it is empty");
  if (relative.find('\0') != std::string_view::npos) return refuse("it contains a NUL character");
  const fs::path name(relative);
  if (name.is_absolute() || name.has_root_directory() || name.has_root_name())
    return refuse("only paths relative to the data directory are allowed");
  // Must come before lexically_normal(), which would fold "a/../b" into "b" and hide the "..".
  for (const fs::path& part : name)
    if (part == "..") return refuse("'..' is not allowed");
  const fs::path normal = name.lexically_normal();
  // Names such as "." and "./" come out as "." and would otherwise give the root itself as a file.
  if (normal.empty() || normal == ".") return refuse("it names the data directory itself");

  fs::path full = root_ / normal;
  std::error_code ec;
  // Resolves links in the part of the path that exists and accepts a missing rest, so a file not
  // yet written can be located too.
  const fs::path real = fs::weakly_canonical(full, ec);
  if (ec) return refuse(("it cannot be resolved: " + ec.message()).c_str());
  if (!isWithin(real, root_)) return refuse("it leads outside the data directory through a link");
  // Returns the path with its links unresolved, so writeFileReplacing can still see that a name is
  // a link and refuse it.
  return R::success(std::move(full));
}

bool DataDirectory::exists(std::string_view relative) const {
  auto where = locate(relative);
  std::error_code ec;
  // A refused name gives false, just as a missing file does; callers that need the reason use
  // locate().
  return where && fs::exists(where.value(), ec);
}

StorageResult<std::string> DataDirectory::readText(std::string_view relative) const {
  auto where = locate(relative);
  if (!where) return StorageResult<std::string>::failure(where.error());
  return readAll(where.value());
}

StorageResult<std::vector<std::uint8_t>> DataDirectory::readBytes(std::string_view relative) const {
  using R = StorageResult<std::vector<std::uint8_t>>;
  auto where = locate(relative);
  if (!where) return R::failure(where.error());
  auto text = readAll(where.value());
  if (!text) return R::failure(text.error());
  // A std::string holds any byte, NUL included, so the copy into the vector loses nothing.
  const std::string& s = text.value();
  return R::success(std::vector<std::uint8_t>(s.begin(), s.end()));
}

StorageStatus DataDirectory::writeText(std::string_view relative, std::string_view text) const {
  return writeAtomically(relative, text.data(), text.size());
}

StorageStatus DataDirectory::writeBytes(std::string_view relative, const std::vector<std::uint8_t>& bytes) const {
  return writeAtomically(relative, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

StorageStatus DataDirectory::writeAtomically(std::string_view relative, const char* data, std::size_t size) const {
  auto where = locate(relative);
  if (!where) return StorageStatus::failure(where.error());
  // An empty vector may hand over a null pointer, which a string_view of length 0 accepts, so
  // empty files need no special case.
  return writeFileReplacing(where.value(), std::string_view(data, size));
}

StorageStatus DataDirectory::createDirectory(std::string_view relative) const {
  auto where = locate(relative);
  if (!where) return StorageStatus::failure(where.error());
  std::error_code ec;
  fs::create_directories(where.value(), ec);
  // The folder's presence decides, not ec, so a folder that already exists is a success. If ec is
  // clear and there is still no folder, the message puts it down to a file of that name.
  if (!fs::is_directory(where.value()))
    return StorageStatus::failure("cannot create the folder " + quoted(where.value()) + ": " +
                                  (ec ? ec.message() : std::string("a file of that name exists")));
  return StorageStatus::success();
}

}  // namespace tempest
