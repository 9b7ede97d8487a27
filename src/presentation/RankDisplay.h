#pragma once
// One row of the in-game ranking: place and name, the count of materials delivered, and a marker
// telling whether the character moved up, down or kept its place since the last refresh. Beside
// the count, the home's total: the number the order is decided by (the player's home starts a
// level ahead and earns a bonus per delivery), so that the numbers on screen never contradict
// the order of the rows.
//
// Set in the scene (GameUiFactory) through Wiring, once, before Init: the place-and-name text, the
// count text, the total text and the up, down and same markers.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "world/MaterialKind.h"

class Transform;
class UiText;
class GameObject;

class RankDisplay : public Component {
public:
    RankDisplay() { sb.reserve(64); }
    // The row's parts, made by the screen factory and set once, before Init.
    struct Wiring {
        UiText* text = nullptr;
        UiText* countText = nullptr;
        UiText* totalText = nullptr;
        GameObject* up = nullptr;
        GameObject* down = nullptr;
        GameObject* same = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    const Wiring& Wired() const { return _wired; }

    void Init();
    void UnInit();
    // upDownSame: 0 moved up, 1 moved down, anything else kept its place (or is new).
    void Text(int rank, int upDownSame, std::string_view id, int goldNumber, int ironNumber, int stoneNumber,
              int woodNumber);
    // The same with the counts per kind (what the ranking hands over).
    void Text(int rank, int upDownSame, std::string_view id, const KindCounts& counts);
    // The home's total that decides the place.
    void Total(int materialNumber);

private:
    Wiring _wired;
    Transform* _transform = nullptr;
    std::string sb;
};
