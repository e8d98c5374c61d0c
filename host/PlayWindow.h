#pragma once

#include <functional>

// `brimvale play --window`: the game in an SDL window of the surface size, drawn offscreen
// each frame and shown. The left mouse button is the finger, Escape the back key; hiding the
// window sends the app to the background and showing it brings it back. `quit` runs when the
// window closes; `launched` right after the app's launch. 1, with a message, when there is no display (or no
// SDL2 in this build).
int runPlayWindow(int width, int height, const std::function<void()>& launched,
                  const std::function<void()>& quit);
