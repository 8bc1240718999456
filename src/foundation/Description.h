// Item descriptions: one titled text per item in two languages, kept in a list that
// is looked up by item id (the shop's catalogue, the map and mode buttons).
#pragma once

#include <utility>
#include <vector>

#include "foundation/DescriptionInfo.h"
#include "foundation/Enums.h"

namespace tempest {

struct DescriptionDetail {
  ItemIDs id = ItemIDs::x2exp;
  DescriptionInfo enghlish;    // the text the dialogs show
  DescriptionInfo vietnamese;
};

struct Description {
  std::vector<DescriptionDetail> details;

  void Add(DescriptionDetail detail) { details.push_back(std::move(detail)); }
  // The first entry for `id`, or nullptr; valid while the list is unchanged.
  const DescriptionDetail* GetDetail(ItemIDs id) const {
    for (const DescriptionDetail& d : details)
      if (d.id == id) return &d;
    return nullptr;
  }
};

}  // namespace tempest
