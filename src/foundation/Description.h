// Item descriptions: the shop's items and the map and mode buttons describe
// themselves in a dialog with these texts.
#pragma once

#include <utility>
#include <vector>

#include "foundation/DescriptionInfo.h"
#include "foundation/Enums.h"

namespace tempest {

struct DescriptionDetail {
  ItemIDs id = ItemIDs::x2exp;
  DescriptionInfo enghlish;
  DescriptionInfo vietnamese;  // kept, never shown

  const DescriptionInfo& GetContent() const { return enghlish; }
};

struct Description {
  std::vector<DescriptionDetail> details;

  void Add(DescriptionDetail detail) { details.push_back(std::move(detail)); }
  // The first entry for `id`, or nullptr; valid until the list changes.
  const DescriptionDetail* GetDetail(ItemIDs id) const {
    for (const DescriptionDetail& d : details)
      if (d.id == id) return &d;
    return nullptr;
  }
};

}  // namespace tempest
