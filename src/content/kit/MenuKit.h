// The parts every menu screen and dialog is made of, in the menus' look: dark
// blue-violet backgrounds with a soft radial light, rounded panels, bold primary
// buttons, a back button in the top-left corner.
//
// Sizes are canvas units at the 1280×720 reference (the height is kept, so a wide
// phone gets a wider canvas). Touch targets are at least kMinTouch (48 dp on a
// phone of about 390 dp in height), and nothing sits closer than kSafeMargin to an
// edge, clear of rounded corners and the camera cut-out.
#pragma once

#include <string>
#include <vector>

#include "foundation/Enums.h"
#include "platform/render/Color.h"
#include "platform/ui/UiBuilder.h"

namespace tempest {

class ButtonHandle;

namespace menu {

inline constexpr float kMinTouch = 88;
inline constexpr float kSafeMargin = 40;

inline constexpr Color kBackgroundTop = Color::hex(0x2b1d5e);
inline constexpr Color kBackgroundBottom = Color::hex(0x0c0a26);
inline constexpr Color kLight = Color::hex(0x7a5cff, 0.45f);
inline constexpr Color kPanel = Color::hex(0x1c1442, 0.94f);
inline constexpr Color kDialogPanel = Color::hex(0x1c1442);
inline constexpr Color kPanelLine = Color::hex(0x6b58c9);
inline constexpr Color kTitle = Color::hex(0xffe9a8);
inline constexpr Color kBody = Color::hex(0xe6e0ff);
inline constexpr Color kDim = Color::hex(0xa79fd0);

// A secondary button: violet, for everything that is not the screen's main action.
ui::ButtonStyle secondaryStyle();

// A screen's root canvas named `name`, with the background and its light.
GameObject& screenCanvas(Scene& scene, std::string name);
// The screen's title at the top centre ("txtTitle").
Text& title(GameObject& screen, std::string value);
// The round back button in the top-left corner ("btnBack"), going back one screen.
ButtonHandle& backButton(GameObject& screen);
// A button that acts by its id (ButtonHandle).
ButtonHandle& idButton(GameObject& parent, std::string name, const ui::Place& place, std::string label, ButtonID id,
                       const ui::ButtonStyle& style = {});
// A rounded panel with the menus' outline.
Image& panel(GameObject& parent, std::string name, const ui::Place& place);

// A dialog's root canvas named `name`: a dimmed blocker over everything below and a
// centred panel ("Panel") of `size`, which the dialog's widgets go into.
GameObject& dialogCanvas(Scene& scene, std::string name, Vec2 size);

// The shape every standard dialog shares: a heading, a line for the opener's title,
// the text, and a row of buttons along the panel's bottom.
struct DialogButtonDef {
  const char* name;
  const char* label;
  bool primary = true;  // the main action's colour, else the secondary one
};
struct DialogLayout {
  const char* name;
  Vec2 size{760, 400};
  const char* heading = nullptr;    // a fixed heading ("txtHeading"); nullptr: none
  bool titleField = false;          // "txtTitle", filled by the opener, in the heading's place
  const char* message = nullptr;    // a fixed text ("txtMessage"); nullptr: none
  bool contentField = true;         // "txtContent", filled by the opener
  std::vector<DialogButtonDef> buttons;  // left to right
  bool panelButton = false;         // "btnPanel": a tap anywhere but on the buttons closes
};
struct DialogParts {
  GameObject* root = nullptr;
  GameObject* panel = nullptr;
  Text* title = nullptr;
  Text* content = nullptr;
  std::vector<Button*> buttons;  // in the layout's order
  Button* panelButton = nullptr;
};
DialogParts dialogFrame(Scene& scene, const DialogLayout& layout);
// A dialog's heading at the top of its panel.
Text& dialogHeading(GameObject& panel, std::string name, std::string value);

}  // namespace menu
}  // namespace tempest
