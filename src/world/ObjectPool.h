#pragma once
// One pool: the template a copy is made from, how many copies to make at start-up, the free
// copies and the copies handed out. Every copy sits in exactly one of the two lists.
#include <functional>
#include <vector>

class GameObject;
class Scene;
class Transform;

// A template builds one copy (an object tree with its components) in the given scene and
// returns its root. Pools call it while they are built, and again only when a pool runs dry.
using PoolTemplate = std::function<GameObject*(Scene&)>;

struct ObjectPool {
    PoolTemplate templateObject;
    int count = 0;
    std::vector<Transform*> list;
    std::vector<Transform*> usedList;
};
