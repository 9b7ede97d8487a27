#pragma once
// Device vibration: one pulse of a given length. On a desktop nothing happens, unless a game
// controller is present, which rumbles briefly. Tests install the recorder.
#include <memory>
#include <vector>

class VibrationBackend {
public:
    virtual ~VibrationBackend() = default;
    virtual void Vibrate(int milliseconds) = 0;
};

class Vibration {
public:
    static void Vibrate(int milliseconds);
    // Null: the default (controller rumble when an SdlInput has a controller open, else nothing).
    static void Use(std::shared_ptr<VibrationBackend> backend);

private:
    static inline std::shared_ptr<VibrationBackend> _backend;
};

// Keeps every pulse asked for.
class VibrationRecorder : public VibrationBackend {
public:
    void Vibrate(int milliseconds) override { Pulses.push_back(milliseconds); }
    std::vector<int> Pulses;
};
