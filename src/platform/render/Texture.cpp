/*
 * Makes textures that are shared from the start: blank ones of a given size, and ones decoded from
 * a picture file and named after it without folder or extension.
 */
#include "platform/render/Texture.h"

#include <filesystem>

namespace tempest {

std::shared_ptr<Texture> Texture::makeRenderTarget(std::string name, int width, int height) {
  return std::make_shared<Texture>(std::move(name), width, height);
}

std::shared_ptr<Texture> Texture::load(const std::string& path, std::string* error) {
  auto pixels = Surface::loadImage(path, error);
  if (!pixels) return nullptr;
  return std::make_shared<Texture>(std::filesystem::path(path).stem().string(), std::move(*pixels));
}

}  // namespace tempest
