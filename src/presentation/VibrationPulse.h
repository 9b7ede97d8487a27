#pragma once
// The game's short vibration pulse (start button, the player's strike, every missile
// explosion): 50 ms while the saved "Vibration" setting is on. The match flow hands it the
// DataManager once at start-up and takes it back at tear-down; hand-overs in between are
// ignored. Without one it does nothing.
class DataManager;

class VibrationPulse {
public:
    static constexpr int PulseMilliseconds = 50;

    static void Init(DataManager* data);
    static void Vibrate();
    // Forgets the DataManager (scene tear-down, tests).
    static void Reset() { _data = nullptr; }

private:
    static inline DataManager* _data = nullptr;
};
