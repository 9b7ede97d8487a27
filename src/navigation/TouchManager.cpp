/*
 * Overwrites one map entry per active finger on each update.
 */
#include "navigation/TouchManager.h"

void TouchManager::Update() {
    if (Input::TouchCount() == 0) return;
    for (const Touch& t : Input::Touches()) TouchDictionary[t.fingerId] = t;
}
