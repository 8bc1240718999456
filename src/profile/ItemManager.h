// The item catalogue's manager (registry accessor sItemManager): the titled
// descriptions of the items, maps and modes that the description buttons open as
// information dialogs. A start-up member kept for the whole run: it builds the
// catalogue once when it starts, then reports to the application root.
#pragma once

#include "foundation/CSingleTons.h"
#include "foundation/Description.h"

namespace tempest {

class ItemManager : public SingletonOf<ItemManager> {
 public:
  Description descriptions;

  // The catalogue in its fixed order (twelve records).
  static Description Catalogue();

  void Start() override;
};

}  // namespace tempest
