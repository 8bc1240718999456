// The game's tunable data (assets/: palettes, the animator, the tables the menus
// read), read by relative path as bytes.
//
// On a desktop the assets are a folder: $TEMPEST_ASSETS, else ./assets, else the
// assets/ folder of the source tree the game was built from. On Android they are
// packed inside the package and no file path reaches them (docs/android-assets.md),
// so code reads assets only through this interface, never through std::filesystem.
//
// A read gives the bytes or one error line naming the asset: missing, not a regular
// file, too large, unreadable, or a path that is not an asset path. Nothing throws.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tempest {

// Files above this size are refused: tunable data is small, and a mistaken path
// (a device, a huge log) must not fill the memory.
inline constexpr std::size_t kMaxAssetBytes = 16u << 20;

struct AssetRead {
  std::string bytes;
  std::string source;  // where it was read from, for messages ("/.../assets/look/fighters.json")
  std::string error;   // empty on success
  bool ok() const { return error.empty(); }
};

class Assets {
 public:
  virtual ~Assets() = default;
  // The asset at `path`: relative, '/'-separated, without "." or ".." parts.
  virtual AssetRead read(std::string_view path) const = 0;
  // Where the assets are, for messages ("the folder /x/assets").
  virtual std::string where() const = 0;
};

// Assets in a folder of the file system (desktop).
class AssetFolder final : public Assets {
 public:
  explicit AssetFolder(std::filesystem::path root, std::size_t maxBytes = kMaxAssetBytes);
  AssetRead read(std::string_view path) const override;
  std::string where() const override;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::size_t maxBytes_;
};

// Whether `path` is an asset path (see Assets::read).
bool isAssetPath(std::string_view path);

// The platform's assets: the folder below on a desktop, the package's on Android.
std::unique_ptr<Assets> openAssets();

// The folder of tunable data on a desktop: $TEMPEST_ASSETS, else ./assets, else the
// assets/ folder of the source tree the game was built from.
std::filesystem::path assetsDirectory();

}  // namespace tempest
