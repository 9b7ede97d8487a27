#pragma once
// One row of the in-game ranking: place and name, the count of materials delivered, and a marker
// telling whether the character moved up, down or kept its place since the last refresh. Beside
// the count, the home's total: the number the order is decided by (the player's home starts a
// level ahead and earns a bonus per delivery), so that the numbers on screen never contradict
// the order of the rows.
//
// Set in the scene (GameSceneBuilder / GameUiFactory): _text, _countText, _totalText, _up, _down,
// _same.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

class Transform;
class UiText;
class GameObject;

class RankDisplay : public Component {
public:
    RankDisplay() { sb.reserve(64); }
    void Init();
    void UnInit();
    // upDownSame: 0 moved up, 1 moved down, anything else kept its place (or is new).
    void Text(int rank, int upDownSame, std::string_view id, int goldNumber, int ironNumber, int stoneNumber,
              int woodNumber);
    // The home's total that decides the place.
    void Total(int materialNumber);

private:
    friend class GameSceneBuilder;
    friend class GameUiFactory;
    Transform* _transform = nullptr;
    UiText* _text = nullptr;
    UiText* _countText = nullptr;
    UiText* _totalText = nullptr;
    GameObject* _up = nullptr;
    GameObject* _down = nullptr;
    GameObject* _same = nullptr;
    std::string sb;
};
