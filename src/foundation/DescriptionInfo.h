// A title and a text: what a dialog shows, and the texts of item descriptions and
// loading tips.
#pragma once

#include <string>
#include <utility>

namespace tempest {

struct DescriptionInfo {
  std::string title;    // empty when there is no title line
  std::string content;  // the message

  DescriptionInfo() = default;
  DescriptionInfo(std::string title_, std::string content_) : title(std::move(title_)), content(std::move(content_)) {}
};

}  // namespace tempest
