#pragma once
// The named counts per building material (WoodNumber, SetWoodNumber, ...) that the game's code
// reads and writes, for a holder of a count per kind: the carried stack and the homes. Each reads
// or writes the holder's KindNumber / SetKindNumber, so the holder keeps one array.
#include "world/MaterialKind.h"

template <class Holder>
class KindNumberNames {
public:
    int WoodNumber() const { return Self().KindNumber(MaterialKind::Wood); }
    void SetWoodNumber(int value) { Self().SetKindNumber(MaterialKind::Wood, value); }
    int StoneNumber() const { return Self().KindNumber(MaterialKind::Stone); }
    void SetStoneNumber(int value) { Self().SetKindNumber(MaterialKind::Stone, value); }
    int IronNumber() const { return Self().KindNumber(MaterialKind::Iron); }
    void SetIronNumber(int value) { Self().SetKindNumber(MaterialKind::Iron, value); }
    int GoldNumber() const { return Self().KindNumber(MaterialKind::Gold); }
    void SetGoldNumber(int value) { Self().SetKindNumber(MaterialKind::Gold, value); }

private:
    const Holder& Self() const { return static_cast<const Holder&>(*this); }
    Holder& Self() { return static_cast<Holder&>(*this); }
};
