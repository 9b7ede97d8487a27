/*
 * Pauses the clock on focus loss and keeps a flag so that only its own pause is undone.
 */
#include "platform/app/Focus.h"

#include "platform/time/Time.h"

void Focus::Lost() {
    if (Time::Paused()) return;
    LostEvent.Invoke();
    // Asked again because a listener may have paused during Invoke; that pause is then not ours to
    // undo.
    if (!Time::Paused()) {
        Time::SetPaused(true);
        _pausedByFocus = true;
    }
}

void Focus::Gained() { Release(); }

void Focus::Release() {
    if (!_pausedByFocus) return;
    _pausedByFocus = false;
    Time::SetPaused(false);
}
