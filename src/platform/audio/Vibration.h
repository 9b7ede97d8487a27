#pragma once
// Device vibration: one pulse of a given length, given to the backend the app chose: the
// controller rumble in a desktop window, the page's vibration in the browser, nothing headless.
// Tests install the recorder.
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
    // Null: no vibration.
    static void Use(std::shared_ptr<VibrationBackend> backend);
    static VibrationBackend* Backend() { return _backend.get(); }

private:
    static inline std::shared_ptr<VibrationBackend> _backend;
};

// Keeps every pulse asked for.
class VibrationRecorder : public VibrationBackend {
public:
    void Vibrate(int milliseconds) override { Pulses.push_back(milliseconds); }
    std::vector<int> Pulses;
};
