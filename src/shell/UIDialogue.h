// The base of a dialog's component: the display of a title and a text.
//
// A dialog is one root canvas, created once at start-up under the dialogue manager
// (DialogueManager::AddDialogue) and then only shown and hidden. Opened with a
// DescriptionInfo it shows the title in `txtTitle` and the text in `txtContent`
// (Display; either field may be left unset, and a dialog with other needs overrides
// Display); when hidden it empties both, so a dialog opened without one shows empty
// texts. Fixed texts of a template belong in other Text widgets.
#pragma once

#include <initializer_list>

#include "foundation/CSingleTons.h"
#include "foundation/DescriptionInfo.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace tempest {

// What a dialog's button does, step by step: close the top dialog
// (DialogueManager::HideDialogue), run the confirm action (DoCallBack) or the second
// one (DoCallBack2).
enum class DialogStep { close, confirm, confirm2 };

class UIDialogue : public CSingleTons {
 public:
  Ref<Text> txtTitle;    // scene data; none: the title is not shown
  Ref<Text> txtContent;  // scene data; none: the text is not shown

  virtual void Display(const DescriptionInfo& info);
  // The dialog has just been opened (it is visible, its texts shown): a dialog with
  // a list to refresh (daily missions) does it here.
  virtual void OnShown() {}
  // Empties the display; a dialog that overrides OnDisable calls this one.
  void OnDisable() override;

  // The back action while this dialog is on top: by default the dialog closes
  // (DialogueManager::HideDialogue); a dialog whose way out does more overrides it.
  virtual void OnBack();

  // The back action on `dialog`: its first UIDialogue's OnBack, or a plain close.
  static void Back(GameObject& dialog);

  // Runs `steps` in order, as the dialog's buttons do.
  static void Run(std::initializer_list<DialogStep> steps);
  // Attaches `steps` to `button` (nothing when it is unset); the button's click sound
  // plays first.
  static void Wire(Button* button, std::initializer_list<DialogStep> steps);

  // Makes `dialog` visible, then, when `info` is given, calls Display on each of its
  // UIDialogue components, then OnShown on each.
  static void Show(GameObject& dialog, const DescriptionInfo* info);
};

}  // namespace tempest
