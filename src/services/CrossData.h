// The cross-promotion list: the maker's other games, as the server sends them (a
// JSON array of objects with the text fields image, android_link, gif_image, name)
// and as it is cached in "details.txt".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tempest {

struct data_CrossPromotion {
  std::string image;         // address of the icon picture
  std::string android_link;  // the game's store identifier
  std::string gif_image;     // carried, not used
  std::string name;          // the cached icon's file name, without ".png"
};

struct CrossData {
  std::vector<data_CrossPromotion> data;
};

// Whether `name` may name a file in the cache: 1–64 of A–Z, a–z, 0–9, '-', '_'.
// The name comes from the server, so anything else ("../x", "/etc", "") is refused.
bool isCacheableName(std::string_view name);

// Reads a list body. Keys other than the four are ignored, a missing or non-text
// field is left empty, an element that is not an object is skipped; an entry whose
// name is not cacheable is dropped with a log line. False (and `error` filled) when
// the body is not JSON or not an array: the caller keeps the list it had.
bool ReadCrossList(std::string_view body, CrossData& out, std::string& error);

}  // namespace tempest
