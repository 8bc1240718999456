// Opaque full-screen pages hide the screens below them on the shown stack while they
// are on top: nothing of those shows through, and drawing them each frame would cost
// more than the page itself. Going back shows the screen below again (the stack shows
// its new top), which then covers the ones below it in turn.
#pragma once

namespace tempest {

class GameObject;

// Deactivates every screen listed below `screen` on the screen manager's stack that
// is drawn under it (a screen drawn over it, whatever its place on the stack, stays).
void CoverScreensBelow(const GameObject& screen);

}  // namespace tempest
