#pragma once
// What the physics tests share: a fresh empty scene and world for each test, a recorder of the
// contacts an object is told about, and the boxes, floor and capsule movers they build from.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/App.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

namespace PhysicsFixtures {

inline constexpr float kDt = 1.0f / 60.0f;

// Records every contact it is told about.
struct ContactRecorder : Component {
    std::vector<Collider*> triggerEnter, triggerExit, collisionEnter, collisionExit;
    void OnTriggerEnter(Collider* o) override { triggerEnter.push_back(o); }
    void OnTriggerExit(Collider* o) override { triggerExit.push_back(o); }
    void OnCollisionEnter(Collider* o) override { collisionEnter.push_back(o); }
    void OnCollisionExit(Collider* o) override { collisionExit.push_back(o); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::CreateEmpty();
        Physics::Reset();
    }
    void TearDown() override {
        App::Shutdown();
        Physics::Reset();
    }

    GameObject* Box(const Vector3& pos, const Vector3& size, int layer = Layers::Static, bool trigger = false,
                    float yaw = 0) {
        GameObject* g = GameObject::Create("box");
        g->transform()->SetPosition(pos);
        g->transform()->SetEulerAngles(Vector3(0, yaw, 0));
        g->SetLayer(layer);
        g->AddComponent<BoxCollider>(Vector3(0), size)->SetTrigger(trigger);
        return g;
    }
    GameObject* Floor() { return Box(Vector3(0, -0.5f, 0), Vector3(60, 1, 60)); }
    CharacterController* Mover(const Vector3& pos) {
        GameObject* g = GameObject::Create("mover");
        g->SetLayer(Layers::Character);
        g->transform()->SetPosition(pos);
        return g->AddComponent<CharacterController>(Vector3(0, 1, 0), 0.5f, 2.0f);
    }
};

}  // namespace PhysicsFixtures
