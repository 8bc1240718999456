// A scene for measuring and checking the renderer: 200 shapes of 20–120 px in the
// world (positions, turns and sizes from the engine's random source), 50 texts and
// 30 widgets on a canvas. With `outlined`, shapes carry a 2.5 px dark outline and
// every fourth is a glow (the game's look); without, they are flat translucent fills.
// The benchmarks time it; the tests compare its frames.
#pragma once

namespace tempest {

class Scene;

// Fills `scene` (of the running engine) and adds its camera.
void buildBusyScene(Scene& scene, bool outlined);

}  // namespace tempest
