#pragma once
// The visible screen as data: every UI element drawn this frame (active, enabled, with some
// opacity) and every 3D text label in front of the main camera, one JSON object per line. Bug
// reports and tests read it instead of pixels.
//
// The first line describes the screen: {"screen":[w,h],"window":[w,h],"time":t}. Each element
// line holds "name" (its path from the canvas, '/'-separated), "kind" ("text", "image",
// "slider", "field" or "world" for a 3D label), "text", "rect" [x, y, w, h] in window pixels
// with the origin at the top left (the size the player sees), and "opacity" (0 to 1, the
// element's alpha times its panel groups'). Texts add "px", the height of one line of text in
// window pixels.
#include <ostream>
#include <string>

namespace UiDump {
// Writes the dump to `out`; returns the number of element lines.
int Write(std::ostream& out);
// Writes it to a file; false (with the reason in `error`) when the file cannot be written.
bool WriteFile(const std::string& path, std::string* error);
}  // namespace UiDump
