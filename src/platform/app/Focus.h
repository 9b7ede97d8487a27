#pragma once
// The one path by which "the player is elsewhere" reaches the game: the window's focus events
// (and, in the browser, the page's visibility) call Lost and Gained here.
//
// Lost tells the listeners of LostEvent first: the game opens its pause screen, which stops the
// clock until the player resumes. When no listener stopped the clock (no game screen, or one
// that cannot pause just now), the clock stops here and starts again on Gained.
#include "platform/events/Callback.h"

class Focus {
public:
    static void Lost();
    static void Gained();
    // Whether the clock stands still because of the focus alone (it restarts on Gained).
    static bool PausedByFocus() { return _pausedByFocus; }
    // Restarts a clock stopped here (a window closing).
    static void Release();

    static inline Callback<> LostEvent;

private:
    static inline bool _pausedByFocus = false;
};
