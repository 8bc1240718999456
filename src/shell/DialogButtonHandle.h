// A button that opens a description dialog: `dialogName` with the English text of
// `detail` as its title and text, or the warning dialog when there is no description.
// The press plays the click sound, looks the description up again
// (UpdateDescription), then opens the dialog. A button without a dialog id opens the
// warning each time it starts and gets no press handler.
//
// Maps and modes (`mapSelected` from singleplay to mapSahara) are described by the
// item descriptions (ItemDescriptions, filled by the item manager): a map button of
// the waiting room (`isWaitingRoom`) describes the map chosen in the profile. Any
// other item keeps the description set with SetDescription.
#pragma once

#include <functional>
#include <optional>

#include "foundation/CSingleTons.h"
#include "foundation/Description.h"
#include "platform/ui/Selectable.h"

namespace tempest {

// Where description buttons look up maps and modes (per engine): set by the owner of
// the item descriptions; unset, nothing is described.
struct ItemDescriptions {
  std::function<const Description*()> list;
};

class DialogButtonHandle : public ComponentOf<DialogButtonHandle, CSingleTons> {
 public:
  DialogueID dialogName = DialogueID::none;  // scene data
  Ref<Button> mButton;                       // scene data; none: the button on the same object
  std::optional<DescriptionDetail> detail;
  ItemIDs mapSelected = ItemIDs::mapDunmere;  // scene data
  bool isWaitingRoom = false;                 // scene data

  void SetDescription(const DescriptionDetail& d) { detail = d; }
  void UpdateDescription();
  void CreateEvent(std::function<void()> callback);

  void Awake() override;
  void Start() override;

 private:
  void Open();
};

}  // namespace tempest
