#include "scenes/CharacterFactory.h"

#include <string>
#include <utility>

#include "characters/AnimatorController.h"
#include "characters/CharacterManager.h"
#include "characters/CheckAttack.h"
#include "characters/CheckRigidbody.h"
#include "characters/IDText.h"
#include "characters/MyCharacter.h"
#include "navigation/Movement.h"
#include "navigation/MyDetect.h"
#include "navigation/MyPathfinder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "presentation/art/Art.h"
#include "scenes/GameSceneData.h"
#include "scenes/GameSceneParts.h"
#include "world/Inventory.h"

namespace {

// The player's strike reaches a box this big, this far in front of the capsule.
const Vector3 HitBoxSize{1.4f, 1.2f, 1.3f};
constexpr float HitBoxGapUnits = 0.1f;

}  // namespace

CharacterManager* CharacterFactory::BuildRoster(Scene& scene, const SceneData& d, const GameSceneParts& parts) {
    GameObject* rosterObj = scene.CreateObject("CharacterManager");
    CharacterManager* roster = rosterObj->AddComponent<CharacterManager>();
    CharacterManager::Wiring wiring;
    for (int slot = 0; slot < CharacterManager::SlotCount; ++slot) {
        wiring.characters.push_back(BuildCharacter(scene, d, slot, parts.homePoints[static_cast<size_t>(slot)]));
    }
    wiring.chraracterColor = d.characterColors;
    wiring.homes = parts.homes;
    wiring.homesTarget = parts.homePoints;
    wiring.outDestinations = parts.fieldPoints;
    wiring.victoryTarget = parts.victoryPoints;
    roster->Wire(std::move(wiring));
    for (size_t i = 0; i < d.botNames.size() && i < roster->npcName.size(); ++i) roster->npcName[i] = d.botNames[i];
    return roster;
}

MyCharacter* CharacterFactory::BuildCharacter(Scene& scene, const SceneData& d, int slot, Transform* homePoint) {
    bool player = slot == 0;
    GameObject* root = scene.CreateObject(player ? "Player" : "Bot" + std::to_string(slot));
    root->SetLayer(Layers::Character);
    if (player) root->SetTag("Player");
    root->transform()->SetPosition(homePoint->Position());
    const Color& colour = d.characterColors[static_cast<size_t>(slot)];
    // The model must be the root's first child: movement turns it, not the root.
    Art::CharacterArt art = Art::BuildCharacter(root, colour);
    Art::BuildRagdoll(art);
    // The ragdoll's bones lie inside the capsule: on the character layer they would block
    // their own mover and show up to the bots' detection as characters. Like carried pieces
    // they meet nothing: a thrown ragdoll has no gravity to bring it down, and 88 bodies
    // kept out of the contact pairs keep the frame cheap.
    for (GameObject* bone : art.bones) {
        if (bone) bone->SetLayer(Layers::NoMaterialObject);
    }

    auto* mover = root->AddComponent<CharacterController>(Vector3(0, d.characterHeight * 0.5f, 0), d.characterRadius,
                                                          d.characterHeight);
    MyCharacter* c = root->AddComponent<MyCharacter>();
    auto* move = root->AddComponent<Movement>();
    auto* pathfinder = root->AddComponent<MyPathfinder>();
    pathfinder->Wire({d.distanceToWaypointThreshold, d.closestPointThreshold});
    auto* detect = root->AddComponent<MyDetect>();
    detect->Wire({d.detectRadius, Vector3(0.0f), d.targetLayerMask, d.obstacleMask, d.targetCheckFrequency});
    auto* inventory = root->AddComponent<Inventory>();
    inventory->InventoryItem = art.stackPoint ? art.stackPoint->gameObject() : nullptr;
    auto* animation = root->AddComponent<AnimatorController>();
    animation->Wire({art.animator});

    // The hit box turns with the model and starts beyond the own capsule, so it never
    // touches its own character.
    GameObject* hitObj = scene.CreateObject("HitBox", art.model ? art.model->transform() : root->transform());
    hitObj->SetLayer(Layers::Default);
    float reach = d.characterRadius + HitBoxGapUnits + HitBoxSize.z * 0.5f;
    hitObj->transform()->SetLocalPosition({0, d.characterHeight * 0.5f, reach});
    BoxCollider* hitBox = hitObj->AddComponent<BoxCollider>(Vector3(0), HitBoxSize);
    hitBox->SetTrigger(true);
    hitBox->SetEnabled(false);
    CheckAttack* checkAttack = hitObj->AddComponent<CheckAttack>();
    checkAttack->Wire({hitBox});

    GameObject* skeleton = art.Bone(Art::Bone::Hips);
    CheckRigidbody* ragdoll = (skeleton ? skeleton : root)->AddComponent<CheckRigidbody>();
    IDText* tag = nullptr;
    if (art.nameTag) {
        tag = art.nameTag->AddComponent<IDText>();
        tag->Wire({art.nameText});
    }

    MyCharacter::Wiring wiring;
    wiring.type = player ? CharacterType::Player : CharacterType::AI;
    wiring.characterController = mover;
    wiring.physicsObject = ragdoll;
    if (art.body) wiring.renderers.push_back(art.body);
    wiring.animator = animation;
    wiring.pathfinder = pathfinder;
    wiring.move = move;
    wiring.detect = detect;
    wiring.inventory = inventory;
    wiring.checkAttack = checkAttack;
    wiring.regDoll = art.model;
    wiring.idText = tag;
    c->Wire(std::move(wiring));
    return c;
}
