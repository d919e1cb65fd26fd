#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
    }
};

TEST_F(Lifecycle, SceneBuildWakesEverythingBeforeAnyStart) {
    SceneManager::RegisterScene("A", [](Scene&) {
        auto* a = MakeProbe("a");
        a->logUpdates = false;
        auto* b = MakeProbe("b", a->transform());
        b->logUpdates = false;
        // Fields set after AddComponent are visible in Awake: the build holds Awake back.
        EXPECT_TRUE(journal.empty());
    });
    SceneManager::LoadScene("A");
    Step();  // the load happens at the end of this frame
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    Step();
    EXPECT_EQ(journal.size(), 6u);
    EXPECT_EQ(journal[4], "a:Start");
    EXPECT_EQ(journal[5], "b:Start");
}

TEST_F(Lifecycle, StartComesBeforeFirstUpdateAndAddedDuringUpdateStartsNextFrame) {
    auto* a = MakeProbe("a");
    Probe* late = nullptr;
    a->onUpdate = [&] {
        if (!late) late = MakeProbe("late");
    };
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));  // created outside a build: at once
    Step();
    EXPECT_LT(IndexOf("a:Start"), IndexOf("a:Update"));
    EXPECT_TRUE(Journaled("late:Awake"));  // Awake at once, during a's Update
    EXPECT_FALSE(Journaled("late:Start"));
    EXPECT_FALSE(Journaled("late:Update"));
    Step();
    EXPECT_LT(IndexOf("late:Start"), IndexOf("late:Update"));
}

TEST_F(Lifecycle, DestroyedDuringUpdateGetsOnDestroyAtEndOfFrameAndNothingMore) {
    auto* a = MakeProbe("a");
    auto* b = MakeProbe("b");
    auto* child = MakeProbe("child", b->transform());
    Ref<Probe> refB(b), refChild(child);
    Step();
    journal.clear();
    a->onUpdate = [&] {
        if (refB) Object::Destroy(refB->gameObject());
    };
    Step();
    // b was destroyed during a's Update: it still updates this frame (its pointer stays valid),
    // its OnDisable/OnDestroy come at the end of the frame, and the handles read null after.
    EXPECT_LT(IndexOf("a:LateUpdate"), IndexOf("b:OnDestroy"));
    EXPECT_TRUE(Journaled("child:OnDestroy"));
    EXPECT_LT(IndexOf("b:OnDisable"), IndexOf("b:OnDestroy"));
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refChild);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    journal.clear();
    a->onUpdate = nullptr;
    Step(3);
    for (auto& e : journal) EXPECT_EQ(e.rfind("a:", 0), 0u) << e;
}

TEST_F(Lifecycle, InactiveObjectsGetNoCallsUntilActivated) {
    auto* go = GameObject::Create("holder");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->id = "p";
    Step(2);
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Step();
    EXPECT_TRUE(Journaled("p:Start"));
    journal.clear();
    go->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:OnDisable"}));
    Step();
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Lifecycle, DisabledBehaviourSkipsUpdateAndStart) {
    auto* p = MakeProbe("p");
    p->SetEnabled(false);
    Step(2);
    EXPECT_FALSE(Journaled("p:Start"));
    EXPECT_TRUE(Journaled("p:OnDisable"));
    p->SetEnabled(true);
    Step();
    EXPECT_LT(IndexOf("p:Start"), IndexOf("p:Update"));
}

TEST_F(Lifecycle, PendingInvokeAndRoutineOfDestroyedComponentNeverRun) {
    auto* p = MakeProbe("p");
    bool invoked = false, resumed = false;
    p->Invoke("Later", 0.5f, [&] { invoked = true; });
    p->StartCoroutine([](bool& flag) -> Routine {
        co_await WaitForSeconds(0.5f);
        flag = true;
    }(resumed));
    Step();
    Object::Destroy(p->gameObject());
    Step(60);
    EXPECT_FALSE(invoked);
    EXPECT_FALSE(resumed);
}

TEST_F(Lifecycle, LookupsFindActiveObjectsInSceneOrder) {
    auto* root = GameObject::Create("root");
    auto* c1 = GameObject::Create("item", root->transform());
    auto* c2 = GameObject::Create("item", root->transform());
    c2->SetTag("Player");
    c1->AddComponent<Probe>()->id = "c1";
    c2->AddComponent<Probe>()->id = "c2";
    EXPECT_EQ(GameObject::Find("item"), c1);
    EXPECT_EQ(GameObject::Find("root/item"), c1);
    EXPECT_EQ(GameObject::FindWithTag("Player"), c2);
    EXPECT_EQ(FindObjectOfType<Probe>()->id, "c1");
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 2u);
    c1->SetActive(false);
    EXPECT_EQ(GameObject::Find("item"), c2);
    EXPECT_EQ(FindObjectOfType<Probe>(true)->id, "c1");
    EXPECT_EQ(root->GetComponentInChildren<Probe>()->id, "c2");
    EXPECT_EQ(c2->GetComponentInParent<Probe>()->id, "c2");
}

TEST_F(Lifecycle, SendAndBroadcastMessageNeedNoReceiver) {
    auto* root = MakeProbe("root");
    auto* kid = MakeProbe("kid", root->transform());
    std::vector<std::string> got;
    root->RegisterOperation("Ping", [&](const std::any& a) { got.push_back("root" + std::to_string(std::any_cast<int>(a))); });
    kid->RegisterOperation("Ping", [&](const std::any& a) { got.push_back("kid" + std::to_string(std::any_cast<int>(a))); });
    root->SendMessage("Ping", 1);
    root->gameObject()->BroadcastMessage("Ping", 2);
    root->SendMessage("Nobody");  // no receiver: nothing happens
    EXPECT_EQ(got, (std::vector<std::string>{"root1", "root2", "kid2"}));
}

TEST_F(Lifecycle, TemplateInstantiateWakesTreeAfterItIsBuilt) {
    Prefab prefab = [](Transform* parent) {
        auto* p = MakeProbe("tpl", parent);
        MakeProbe("tplChild", p->transform());
        EXPECT_TRUE(journal.empty());
        return p->gameObject();
    };
    GameObject* made = Instantiate(prefab);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"tpl:Awake", "tpl:OnEnable", "tplChild:Awake", "tplChild:OnEnable"}));
}

TEST_F(Lifecycle, TransformHierarchyKeepsWorldPositions) {
    auto* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("child")->transform();
    child->SetPosition({12, 4, 0});
    child->SetParent(parent);
    EXPECT_EQ(child->position(), Vector3(12, 4, 0));
    EXPECT_EQ(child->localPosition(), Vector3(1, 2, 0));
    parent->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(child->position(), Vector3(6, 2, 0));
    child->SetParent(nullptr, false);
    EXPECT_EQ(child->position(), Vector3(1, 2, 0));
    // No cycles: a parent can't move under its own child.
    child->SetParent(parent);
    parent->SetParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
}
