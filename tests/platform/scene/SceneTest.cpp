/*
 * Pins down the life cycle of scene objects and their components: when they wake, start, step, get
 * switched on or off and are destroyed, and in what order. Small components record these calls,
 * mostly in one shared log, and the tests compare the whole sequence, so an extra call fails as
 * surely as a missing one. Frames advance only where a test calls Step, which makes it possible to
 * check both what happens at once and what waits for the frame. The later tests replace or reset
 * whole scenes and check what survives and how the rest is freed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Layers.h"
#include "support/EngineFixture.h"

namespace {

// Outlives a single test, so the fixture empties it before each one; tests clear it again when the
// calls made by their own setup should not count.
std::vector<std::string> g_log;

// Writes its life cycle calls to the log under its own name. Awake copies wired into seenAtAwake,
// which shows whether a field set after AddComponent was already in place; -1 means Awake has not
// run.
class Probe : public Component {
public:
    explicit Probe(std::string n = "p") : name(std::move(n)) {}
    std::string name;
    int wired = 0;
    int seenAtAwake = -1;
    void Awake() override {
        seenAtAwake = wired;
        g_log.push_back(name + ".Awake");
    }
    void OnEnable() override { g_log.push_back(name + ".OnEnable"); }
    void OnDisable() override { g_log.push_back(name + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(name + ".OnDestroy"); }
};

// Counts its steps and, in the first one, adds another Stepper to the running scene. The new one
// has its spawnInto pointed back at its maker before it can step, which stops it from spawning in
// turn and the chain from growing without end.
class Stepper : public Component {
public:
    Stepper() { SetWantsUpdate(); }
    int updates = 0;
    Stepper* spawnInto = nullptr;
    void Update() override {
        ++updates;
        if (spawnInto == nullptr && updates == 1) {
            spawnInto = gameObject()->scene()->CreateObject("late")->AddComponent<Stepper>();
            spawnInto->spawnInto = this;
        }
    }
};

class Manager1 : public Singleton<Manager1> {};

// An interface a component implements, found through the scene without naming the component.
class Announcer {
public:
    int calls = 0;
};
// The two bases are unrelated and each has its own place in the object, so a lookup by Announcer
// has to convert the pointer properly rather than reuse the component's address.
class AnnouncingManager : public Component, public Announcer {};

class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
    }
};

TEST_F(SceneTest, BuildDefersAwakeUntilTheBuilderHasWiredTheFields) {
    scene->BeginBuild();
    Probe* p = scene->CreateObject("a")->AddComponent<Probe>("a");
    p->wired = 7;
    GameObject* off = scene->CreateObject("b");
    // Switched off before the component is added, so EndBuild has to pass this one over while it
    // wakes the other.
    off->SetActive(false);
    off->AddComponent<Probe>("b");
    EXPECT_TRUE(g_log.empty());
    scene->EndBuild();
    EXPECT_EQ(p->seenAtAwake, 7);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // The inactive object wakes when first activated.
    off->SetActive(true);
    EXPECT_EQ(g_log.back(), "b.OnEnable");
}

TEST_F(SceneTest, ActiveInHierarchyFollowsTheParentAndCallsEnableDisable) {
    GameObject* parent = scene->CreateObject("parent");
    GameObject* child = scene->CreateObject("child", parent->transform());
    child->AddComponent<Probe>("c");
    g_log.clear();
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetActive(true);
    // Four switches but only two calls, because just the first and the last change whether the
    // child is active in the hierarchy. Switching the child off under an inactive parent changes
    // nothing, and neither does switching the parent on while the child itself is off.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

// A component not on an object yet keeps its switch and calls nothing until it joins one.
TEST_F(SceneTest, AComponentOffAnObjectKeepsItsSwitchQuietly) {
    Probe loose("loose");
    g_log.clear();
    loose.SetEnabled(false);
    EXPECT_FALSE(loose.Enabled());
    loose.SetEnabled(true);
    EXPECT_TRUE(loose.Enabled());
    // The component's own switch is on, but without an object there is nothing for it to be active
    // on.
    EXPECT_FALSE(loose.IsActiveAndEnabled());
    EXPECT_TRUE(g_log.empty());
}

TEST_F(SceneTest, LookupOnObjectChildrenAndParents) {
    GameObject* root = scene->CreateObject("root");
    GameObject* mid = scene->CreateObject("mid", root->transform());
    GameObject* leaf = scene->CreateObject("leaf", mid->transform());
    Probe* p = mid->AddComponent<Probe>();
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), p);
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), p);
    EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
    mid->SetActive(false);
    // Inactive objects are left out of the search unless the argument asks for them, as the next
    // call does.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p);
}

TEST_F(SceneTest, ReservedChildrenAreParentedWithoutMovingTheList) {
    // A carried stack: pieces come and go under the anchor during play.
    GameObject* anchor = scene->CreateObject("anchor");
    GameObject* loose = scene->CreateObject("loose");
    anchor->transform()->ReserveChildren(40);
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 40; ++i) pieces.push_back(scene->CreateObject("piece"));
    // Taken after the reserve and while the list is still empty. Finding the same address after 40
    // children have come and gone twice shows that the list neither outgrew its storage nor gave
    // it up when it ran empty.
    const Transform* const* storage = anchor->transform()->Children().data();
    for (int round = 0; round < 2; ++round) {
        for (GameObject* g : pieces) g->transform()->SetParent(anchor->transform());
        EXPECT_EQ(anchor->transform()->ChildCount(), 40);
        for (GameObject* g : pieces) g->transform()->SetParent(loose->transform());
        EXPECT_EQ(anchor->transform()->ChildCount(), 0);
    }
    EXPECT_EQ(anchor->transform()->Children().data(), storage);
}

TEST_F(SceneTest, DestroyHappensAtTheEndOfTheFrameChildrenFirst) {
    GameObject* root = scene->CreateObject("root");
    root->AddComponent<Probe>("root");
    GameObject* kid = scene->CreateObject("kid", root->transform());
    kid->AddComponent<Probe>("kid");
    g_log.clear();
    GameObject::Destroy(root);
    EXPECT_TRUE(g_log.empty());
    // The mark reaches the whole subtree at once, although the callbacks and the removal wait for
    // the frame to finish.
    EXPECT_TRUE(kid->IsDestroyed());
    Step();
    // The child goes through both of its callbacks before the parent gets its first, so a parent
    // is still whole while its children are torn down.
    EXPECT_EQ(g_log, (std::vector<std::string>{"kid.OnDisable", "kid.OnDestroy", "root.OnDisable", "root.OnDestroy"}));
    EXPECT_EQ(scene->Find("kid"), nullptr);
}

TEST_F(SceneTest, ComponentsAddedDuringUpdateStepFromTheNextFrame) {
    Stepper* s = scene->CreateObject("s")->AddComponent<Stepper>();
    Step();
    ASSERT_NE(s->spawnInto, nullptr);
    // The newcomer joined in the middle of this frame's walk and must not be stepped by it. After
    // the second frame it therefore stands at 1 and its maker at 2.
    EXPECT_EQ(s->spawnInto->updates, 0);
    Step();
    EXPECT_EQ(s->spawnInto->updates, 1);
    EXPECT_EQ(s->updates, 2);
}

// A step that switches another object, and logs when it runs.
class Switcher : public Component {
public:
    explicit Switcher(std::string n) : name(std::move(n)) { SetWantsUpdate(); }
    std::string name;
    GameObject* target = nullptr;
    bool turnOn = false;
    void Start() override { g_log.push_back(name + ".Start"); }
    void Update() override {
        g_log.push_back(name);
        if (target) target->SetActive(turnOn);
        // Each target is used once; without this the switch would be repeated in every later frame
        // and upset the next stage of the test.
        target = nullptr;
    }
};

// The loop goes in the order the components joined and looks at each one as it reaches it: a
// later one switched on by an earlier step steps in the same frame, one switched on behind the
// walk from the next frame (after its Start), one switched off before its turn not at all; a pooled object,
// switched off before it ever started, starts when it comes back.
TEST_F(SceneTest, StepsSwitchingOthersOnAndOffTakeEffectWhereTheLoopHasNotBeenYet) {
    auto make = [&](const char* n, bool active) {
        GameObject* o = scene->CreateObject(n);
        // Added while the object is still active; the requested state is applied only afterwards.
        // The order of the make calls below is the order in which the loop walks the components.
        auto* c = o->AddComponent<Switcher>(n);
        o->SetActive(active);
        return c;
    };
    Switcher* a = make("a", true);
    Switcher* b = make("b", false);
    Switcher* c = make("c", true);
    Switcher* d = make("d", true);
    Switcher* pooled = make("pooled", true);
    pooled->gameObject()->SetActive(false);
    // Uses up the Start of a, c and d, so that in the logs below only b and pooled still have one
    // to come.
    Step();
    g_log.clear();
    a->target = c->gameObject();  // on ahead of the walk: steps now
    a->turnOn = true;
    c->gameObject()->SetActive(false);
    d->target = b->gameObject();  // on behind the walk: steps from the next frame
    d->turnOn = true;
    Step();
    // The walk goes a, b, c, d. By the time d switches b on, b's turn has passed, while c was
    // switched on by a before its own turn came.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "c", "d"}));
    g_log.clear();
    a->target = c->gameObject();  // off before its turn: skipped
    a->turnOn = false;
    Step();
    // The pending Start runs ahead of all the steps, even that of a, which comes before b in the
    // walk. c is missing because a switched it off first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.Start", "a", "b", "d"}));
    g_log.clear();
    pooled->gameObject()->SetActive(true);
    Step();
    // Here too Start leads the frame, although pooled itself steps last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"pooled.Start", "a", "b", "d", "pooled"}));
}

class Starter : public Component {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

// Start comes once, in the first frame after a component is awake, enabled and active, however
// many quiet frames went by before it was switched on.
TEST_F(SceneTest, StartComesInTheFirstFrameAfterTheComponentIsSwitchedOn) {
    Starter* now = scene->CreateObject("now")->AddComponent<Starter>();
    GameObject* parent = scene->CreateObject("parent");
    parent->SetActive(false);
    Starter* child = scene->CreateObject("child", parent->transform())->AddComponent<Starter>();
    Starter* off = scene->CreateObject("off")->AddComponent<Starter>();
    off->SetEnabled(false);
    // Three frames go by while child sits under an inactive parent and off is disabled; these
    // frames must not use up the Start of either.
    Step(3);
    EXPECT_EQ(now->starts, 1);
    EXPECT_EQ(child->starts, 0);
    EXPECT_EQ(off->starts, 0);

    parent->SetActive(true);
    Step();
    EXPECT_EQ(child->starts, 1);
    EXPECT_EQ(off->starts, 0);
    off->SetEnabled(true);
    // Two frames rather than one, so a Start repeated in the second would show in the count.
    Step(2);
    EXPECT_EQ(off->starts, 1);
    EXPECT_EQ(now->starts + child->starts, 2);
}

TEST_F(SceneTest, SingletonFindsTheActiveObjectAndForgetsADestroyedOne) {
    EXPECT_EQ(Manager1::Instance(), nullptr);
    GameObject* g = scene->CreateObject("m");
    auto* m = g->AddComponent<Manager1>();
    EXPECT_EQ(Manager1::Instance(), m);
    GameObject::Destroy(g);
    Step();
    // The lookup must give null once the object is gone, not the address it returned before.
    EXPECT_EQ(Manager1::Instance(), nullptr);
}

TEST_F(SceneTest, FindObjectOfTypeFindsTheActiveImplementationOfAnInterface) {
    EXPECT_EQ(FindObjectOfType<Announcer>(), nullptr);
    GameObject* off = scene->CreateObject("off");
    off->AddComponent<AnnouncingManager>();
    off->SetActive(false);
    // The one implementation there is sits on an inactive object, which counts as none.
    EXPECT_EQ(FindObjectOfType<Announcer>(), nullptr);
    GameObject* on = scene->CreateObject("on");
    auto* m = on->AddComponent<AnnouncingManager>();
    // The interface's own address, not the component's, comes back.
    EXPECT_EQ(FindObjectOfType<Announcer>(), static_cast<Announcer*>(m));
    EXPECT_EQ(on->GetComponent<Announcer>(), static_cast<Announcer*>(m));
}

TEST_F(SceneTest, KeptObjectsSurviveASceneLoad) {
    SceneManager::Register(5, "five", [](Scene& s) { s.CreateObject("fresh")->AddComponent<Probe>("fresh"); });
    GameObject* kept = scene->CreateObject("kept");
    kept->AddComponent<Manager1>();
    GameObject::DontDestroyOnLoad(kept);
    scene->CreateObject("gone")->AddComponent<Probe>("gone");
    g_log.clear();
    ASSERT_TRUE(SceneManager::LoadScene(5));
    EXPECT_EQ(SceneManager::ActiveScene()->BuildIndex(), 5);
    // The old scene is torn down completely before the builder of the new one runs, so components
    // of the two never overlap. The kept object has no Probe and leaves no trace here; the
    // instance check below covers it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"gone.OnDisable", "gone.OnDestroy", "fresh.Awake", "fresh.OnEnable"}));
    EXPECT_NE(Manager1::Instance(), nullptr);
    // No scene is registered under 42, and the load reports that through its return value.
    EXPECT_FALSE(SceneManager::LoadScene(42));
}

TEST_F(SceneTest, LayersAndTagsByName) {
    GameObject* g = scene->CreateObject("g");
    EXPECT_TRUE(g->SetLayer("StunCharacter"));
    EXPECT_EQ(g->Layer(), Layers::StunCharacter);
    // An unknown name is refused and the layer set before stays in place.
    EXPECT_FALSE(g->SetLayer("Nope"));
    EXPECT_EQ(g->Layer(), Layers::StunCharacter);
    g->SetTag("Player");
    EXPECT_TRUE(g->CompareTag("Player"));
}

// A component whose OnDestroy reaches another object, as the match flow's tear-down reaches every
// manager; it notes whether that object is still in memory.
class Kept : public Component {
public:
    Kept() { alive = true; }
    ~Kept() override { alive = false; }
    // Static, so the answer can still be read once the object is freed, when reading through a
    // pointer to it would be undefined. It describes one Kept at a time.
    static inline bool alive = false;
};
class Reacher : public Component {
public:
    Kept* other = nullptr;
    static inline bool otherAliveAtOnDestroy = false;
    void OnDestroy() override { otherAliveAtOnDestroy = other && Kept::alive; }
};

TEST_F(SceneTest, TearingTheSceneDownKeepsEveryObjectUntilAllHaveHeardOnDestroy) {
    Scene* s = SceneManager::CreateEmpty(5, "teardown");
    Kept* early = s->CreateObject("early")->AddComponent<Kept>();
    Probe* probe = early->gameObject()->AddComponent<Probe>("early");
    (void)probe;
    // Made after early on purpose: if teardown freed each object right after its own OnDestroy, in
    // creation order, early would be gone by the time this one looks.
    Reacher* late = s->CreateObject("late")->AddComponent<Reacher>();
    late->other = early;
    g_log.clear();
    SceneManager::Reset();
    EXPECT_TRUE(Reacher::otherAliveAtOnDestroy);
    // Teardown reaches each component once; a second OnDestroy would release things twice.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "early.OnDestroy"), 1);
}

// Logs from its destructor, so the log shows when the memory is given back, not when OnDestroy is
// called.
class Goner : public Component {
public:
    explicit Goner(std::string n) : name(std::move(n)) {}
    ~Goner() override { g_log.push_back(name + ".gone"); }
    std::string name;
};

TEST_F(SceneTest, TearDownFreesChildrenFirstInCreationOrderAndLeavesNoRendererBehind) {
    GameObject* kept = SceneManager::PersistentScene()->CreateObject("kept");
    // Lives in the persistent scene, so its renderer has to stay registered while those of the
    // replaced scene disappear.
    MeshRenderer* keptLook = kept->AddComponent<MeshRenderer>();
    Scene* s = SceneManager::CreateEmpty(5, "teardown");
    GameObject* a = s->CreateObject("a");
    a->AddComponent<Goner>("a");
    for (const char* child : {"a1", "a2"}) {
        GameObject* c = s->CreateObject(child, a->transform());
        c->AddComponent<Goner>(child);
        c->AddComponent<MeshRenderer>();
    }
    // Made before its parent: still goes before it.
    GameObject* b1 = s->CreateObject("b1");
    b1->AddComponent<Goner>("b1");
    GameObject* b = s->CreateObject("b");
    b->AddComponent<Goner>("b");
    b1->transform()->SetParent(b->transform(), false);
    g_log.clear();
    SceneManager::CreateEmpty(6, "next");
    // Making the next scene frees the current one. The roots a and b go in creation order, and the
    // children of a go last to first, each ahead of its parent.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a2.gone", "a1.gone", "a.gone", "b1.gone", "b.gone"}));
    // A freed renderer left in this list would be a dangling pointer, so those of a1 and a2 must
    // have taken themselves out.
    EXPECT_EQ(MeshRenderer::All(), std::vector<MeshRenderer*>{keptLook});
    // A scene made afterwards registers and unregisters as before.
    GameObject* later = SceneManager::ActiveScene()->CreateObject("later");
    later->AddComponent<MeshRenderer>();
    EXPECT_EQ(MeshRenderer::All().size(), 2u);
    SceneManager::ActiveScene()->DestroyImmediate(later);
    // No frame has run since the call: immediate destruction updates the list right away, unlike
    // Destroy.
    EXPECT_EQ(MeshRenderer::All(), std::vector<MeshRenderer*>{keptLook});
}

}  // namespace
