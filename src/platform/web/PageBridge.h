#pragma once
// The page's side of the browser build (web/page/bridge.js): calls from the game into the page.
extern "C" {
void haulers_page_started();
void haulers_page_frame_done(double milliseconds);
void haulers_page_game_ended(int code);
void haulers_page_flush_saves();
void haulers_page_vibrate(int milliseconds);
// The phone's keyboard: a DOM input over the field's rectangle (the canvas's CSS pixels), or none.
void haulers_page_show_text_input(float left, float top, float width, float height, const char* text,
                                  int maxCharacters);
void haulers_page_hide_text_input();

// The navigation library compiled for the web, loaded by the page before the game starts.
// Bake: `input` is a flat float list (see NavMeshWeb.cpp); returns the polygon count, or -1.
int haulers_nav_bake(const float* input, int count);
void haulers_nav_free();
int haulers_nav_nearest(const float* pointAndReach, float* out);
// Corners into `out` (x y z each); returns their count (0: no path), `partial` set.
int haulers_nav_path(const float* fromToReach, float* out, int maxCorners, int* partial);
}
