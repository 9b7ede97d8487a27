#pragma once
// The canvas's WebGL context in the page: a phone's browser drops it when the page goes to the
// background (or the GPU is reset). The loss is cancelled, so that the browser may give the
// context back; meanwhile the game holds as on a focus loss (its pause screen opens) and draws
// nothing. On restore the renderer builds every GL object again and the picture returns; the
// player resumes from the pause screen.
void WatchGlContext();
