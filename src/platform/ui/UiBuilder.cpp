/*
 * Assembles game objects, rectangles and components into ready widgets, the larger builders
 * calling the smaller ones: widget creates and places the object, image adds a graphic to it, and
 * button, bar, scrollView and inputField add children and link them to the main component.
 * Creation order matters, because later siblings are drawn over earlier ones and win the hit test.
 * Nothing gets its final rectangle here; that comes with the next layout by the UI system.
 */
#include "platform/ui/UiBuilder.h"

namespace tempest::ui {

namespace {
RectTransform& place(GameObject& o, const Place& p) {
  auto* rt = o.getComponent<RectTransform>();
  if (!rt) rt = &o.addComponent<RectTransform>();
  rt->setAnchors(p.anchorMin, p.anchorMax, p.pivot);
  // With both anchors at one point this is the widget's size; with anchors apart it is added to
  // the span between them, so a negative value insets the widget.
  rt->sizeDelta = p.size;
  rt->setAnchoredPosition(p.position);
  return *rt;
}
}  // namespace

GameObject& canvas(Scene& scene, std::string name, const CanvasDef& def) {
  GameObject& o = scene.createObject(std::move(name));
  // A root canvas needs no RectTransform: the UI system gives it a rectangle worked out from the
  // screen size.
  auto& c = o.addComponent<Canvas>();
  c.referenceResolution = def.referenceResolution;
  c.matchWidthOrHeight = def.matchWidthOrHeight;
  c.sortingOrder = def.sortingOrder;
  return o;
}

GameObject& widget(GameObject& parent, std::string name, const Place& p) {
  GameObject& o = parent.scene().createObject(std::move(name), &parent);
  place(o, p);
  return o;
}

Image& image(GameObject& parent, std::string name, const Place& p, Color color) {
  auto& img = widget(parent, std::move(name), p).addComponent<Image>();
  img.color = color;
  return img;
}

Image& panel(GameObject& parent, std::string name, const Place& p, Color color, float cornerRadius) {
  Image& img = image(parent, std::move(name), p, color);
  img.shape = ImageShape::roundedRect;
  img.cornerRadius = cornerRadius;
  img.outline = {Color::hex(0x07040f), 3};
  img.shadowOffset = {0, 8};
  return img;
}

Image& blocker(GameObject& parent, std::string name, Color dim) {
  Image& img = image(parent, std::move(name), Place::fill(), dim);
  // Must be on even when the colour is clear, as only raycast targets take touches. It covers
  // siblings created before it; later ones stay reachable.
  img.raycastTarget = true;
  return img;
}

Text& text(GameObject& parent, std::string name, const Place& p, std::string value, float size, Color color) {
  auto& t = widget(parent, std::move(name), p).addComponent<Text>(std::move(value));
  t.fontSize = size;
  t.color = color;
  return t;
}

Button& button(GameObject& parent, std::string name, const Place& p, std::string label, const ButtonStyle& style) {
  GameObject& o = widget(parent, std::move(name), p);
  auto& img = o.addComponent<Image>();
  img.color = style.color;
  img.gradient = style.colorBottom != style.color;
  img.colorBottom = style.colorBottom;
  img.shape = style.shape;
  img.cornerRadius = style.cornerRadius;
  img.outline = style.outline;
  img.shadowOffset = style.shadowOffset;
  auto& b = o.addComponent<Button>();
  // A touch on the label still presses the button, since handlers are looked for from the touched
  // object upwards.
  Text& t = text(o, "Text", Place::fill(6), std::move(label), style.labelSize, style.labelColor);
  t.outlineWidth = style.labelOutline;
  t.outlineColor = style.labelOutlineColor;
  t.bestFit = true;
  return b;
}

Image& bar(GameObject& parent, std::string name, const Place& p, Color fill, Color background) {
  Image& back = image(parent, std::move(name), p, background);
  back.shape = ImageShape::capsule;
  back.outline = {Color::hex(0x07040f), 3};
  Image& f = image(back.gameObject(), "Fill", Place::fill(4), fill);
  f.shape = ImageShape::capsule;
  f.fillMethod = FillMethod::horizontal;
  f.raycastTarget = false;
  // Callers get the background; the part that shows the amount is its child "Fill".
  return back;
}

ScrollRect& scrollView(GameObject& parent, std::string name, const Place& p, LayoutAxis axis, Color background) {
  const bool vertical = axis == LayoutAxis::vertical;
  Image& bg = panel(parent, std::move(name), p, background, 16);
  GameObject& root = bg.gameObject();
  auto& scroll = root.addComponent<ScrollRect>();
  scroll.vertical = vertical;
  scroll.horizontal = !vertical;

  const float barWidth = 14;
  // Makes room for the bar on one side: in a 400-wide vertical view the viewport is 400 - 34 = 366
  // wide with its centre moved 11 left, so it runs from 6 to 372, and the bar takes 380 to 394.
  GameObject& view = widget(root, "Viewport",
                            vertical ? Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-barWidth * 0.5f - 4, 0}, {-barWidth - 20, -12}}
                                     : Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, barWidth * 0.5f + 4}, {-12, -barWidth - 20}});
  view.addComponent<RectMask>();
  auto& catcher = view.addComponent<Image>();  // takes drags between the items
  catcher.color = Color::clear();
  // Starts with no length along the axis; the LayoutGroup sets it from the children. Its anchors
  // must meet on that axis for this to work, and the pivot at the starting edge makes the list
  // grow away from that edge.
  GameObject& content = widget(view, "Content",
                               vertical ? Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}}
                                        : Place{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
  auto& list = content.addComponent<LayoutGroup>();
  list.axis = axis;
  scroll.viewport = view.getComponent<RectTransform>();
  scroll.content = content.getComponent<RectTransform>();

  // A child of the root and not of the viewport, so the mask does not clip it.
  GameObject& barObject = widget(root, "Scrollbar",
                                 vertical ? Place{{1, 0}, {1, 1}, {1, 0.5f}, {-6, 0}, {barWidth, -24}}
                                          : Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-24, barWidth}});
  auto& track = barObject.addComponent<Image>();
  track.color = Color::hex(0x000000, 0.35f);
  track.shape = ImageShape::capsule;
  auto& scrollbar = barObject.addComponent<Scrollbar>();
  scrollbar.direction = vertical ? ScrollDirection::topToBottom : ScrollDirection::leftToRight;
  Image& handle = image(barObject, "Handle", Place::fill(), Color::hex(0xb9a8ff));
  handle.shape = ImageShape::capsule;
  // Presses then land on the track, the object that carries the Scrollbar.
  handle.raycastTarget = false;
  // From here on layoutHandle sets the handle's rectangle, and the filling place above is only a
  // start.
  scrollbar.handle = handle.gameObject().getComponent<RectTransform>();
  // The other axis keeps an unset bar, which ScrollRect skips.
  if (vertical) scroll.verticalScrollbar = &scrollbar;
  else scroll.horizontalScrollbar = &scrollbar;
  return scroll;
}

InputField& inputField(GameObject& parent, std::string name, const Place& p, std::string placeholder, float size) {
  GameObject& o = widget(parent, std::move(name), p);
  auto& bg = o.addComponent<Image>();
  bg.color = Color::hex(0xf4f0ff);
  bg.shape = ImageShape::roundedRect;
  bg.cornerRadius = 12;
  bg.outline = {Color::hex(0x1a0f2e), 3};
  auto& field = o.addComponent<InputField>();
  // Same margin, size and alignment as the value text below, so typing starts where the hint
  // stood.
  Text& hint = text(o, "Placeholder", Place::fill(14), std::move(placeholder), size, Color::hex(0x8a80a8));
  hint.align = HAlign::left;
  Text& value = text(o, "Text", Place::fill(14), "", size, Color::hex(0x1a0f2e));
  value.align = HAlign::left;
  // refresh works through these two links: it hides the hint and writes the typed text with its
  // caret.
  field.placeholder = &hint;
  field.textComponent = &value;
  return field;
}

}  // namespace tempest::ui
