#pragma once
// The five saved values, read from and written to the preferences store on every access.
class Data {
public:
    int Coin() const;
    void SetCoin(int value);
    int Level() const;
    void SetLevel(int value);
    bool Fx() const;
    void SetFx(bool value);
    bool BGM() const;
    void SetBGM(bool value);
    bool Vibration() const;
    void SetVibration(bool value);
};
