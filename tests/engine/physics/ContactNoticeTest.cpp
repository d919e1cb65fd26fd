// Trigger and collision notices through the real frame loop: one physics step per fixed step
// (0.02 s; every frame here is exactly one fixed step), notices after FixedUpdate, to the
// receivers on both objects, in a stable order, and never to an object that is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactReceiver2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

namespace {

int StepIndex() { return static_cast<int>(std::lround(Time::fixedTime / 0.02f)); }

// Writes "step who kind other" lines.
class Recorder : public Behaviour, public ContactReceiver2D {
public:
    std::vector<std::string>* log = nullptr;
    bool destroySelfOnEnter = false;
    void Note(const std::string& kind, Collider2D* other) {
        log->push_back(std::to_string(StepIndex()) + " " + name() + " " + kind + " " + (other ? other->name() : "?"));
    }
    void OnTriggerEnter2D(Collider2D* o) override {
        Note("enter", o);
        if (destroySelfOnEnter) Object::Destroy(gameObject());
    }
    void OnTriggerStay2D(Collider2D* o) override { Note("stay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Note("exit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("hit", c.collider);
        lastNormal = c.normal;
        EXPECT_EQ(c.otherCollider->gameObject(), gameObject());
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("touch", c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("part", c.collider); }
    Vector2 lastNormal;
};

// Moves its transform one unit right in every FixedUpdate (before the physics step).
class Stepper : public Behaviour {
public:
    void FixedUpdate() override { transform()->Translate({1, 0, 0}, true); }
};

enum class Drive { KinematicByTransform, KinematicByVelocity, DynamicByVelocity, StaticTriggerMoving };

}  // namespace

class ContactNoticeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng().SetNextDeltaTime(0.02);
    }
    // One fixed step per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            eng().SetNextDeltaTime(0.02);
            Step();
        }
    }
    Recorder* Record(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    std::vector<std::string> log;
};

TEST_F(ContactNoticeTest, BodyCrossingATriggerAtOneUnitPerStep) {
    struct Case {
        const char* what;
        Drive drive;
    };
    for (const Case& c : {Case{"kinematic moved by its transform", Drive::KinematicByTransform},
                          Case{"kinematic moving by velocity", Drive::KinematicByVelocity},
                          Case{"dynamic moving by velocity, no gravity", Drive::DynamicByVelocity},
                          Case{"trigger with the body, box without", Drive::StaticTriggerMoving}}) {
        SCOPED_TRACE(c.what);
        log.clear();
        // The zone: 2.5 wide at the origin. The mover: 0.5 wide, starting at x = -4.
        auto* zone = GameObject::Create("zone");
        zone->AddComponent<BoxCollider2D>()->SetSize({2.5f, 2.5f});
        auto* mover = GameObject::Create("mover");
        mover->transform()->SetPosition({-4, 0, 0});
        mover->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        Record(zone);
        Record(mover);
        const int first = StepIndex() + 1;
        if (c.drive == Drive::StaticTriggerMoving) {
            // The moving body carries the trigger; the zone is a plain static box.
            mover->GetComponent<BoxCollider2D>()->SetTrigger(true);
            mover->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            mover->AddComponent<Stepper>();
        } else {
            zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
            auto* rb = mover->AddComponent<Rigidbody2D>();
            if (c.drive == Drive::KinematicByTransform) {
                rb->SetBodyType(RigidbodyType2D::Kinematic);
                mover->AddComponent<Stepper>();
            } else {
                rb->SetBodyType(c.drive == Drive::DynamicByVelocity ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
                rb->SetGravityScale(0);
                rb->SetVelocity({50, 0});  // one unit per 0.02 s, moved during each step
            }
        }
        Steps(8);  // the mover is at x = -3, -2, ..., 4 after steps 1..8
        EXPECT_NEAR(mover->transform()->position().x, 4, 1e-3);
        auto s = [&](int k) { return std::to_string(first + k - 1); };
        std::vector<std::string> expected = {
            s(3) + " zone enter mover",  s(3) + " mover enter zone",  // x = -1
            s(4) + " zone stay mover",   s(4) + " mover stay zone",   // x = 0
            s(5) + " zone stay mover",   s(5) + " mover stay zone",   // x = 1
            s(6) + " zone exit mover",   s(6) + " mover exit zone",   // x = 2
        };
        EXPECT_EQ(log, expected);
        Object::Destroy(zone);
        Object::Destroy(mover);
        Steps(1);
    }
}

TEST_F(ContactNoticeTest, NoRigidbodyOrAnIgnoredLayerPairMeansNoNotices) {
    auto* zone = GameObject::Create("zone");
    zone->AddComponent<BoxCollider2D>()->SetTrigger(true);
    Record(zone);
    auto* still = GameObject::Create("still");  // two static colliders never trigger
    still->AddComponent<BoxCollider2D>();
    Record(still);
    Steps(3);
    EXPECT_TRUE(log.empty());
    auto* other = GameObject::Create("other");
    other->SetLayer(5);
    other->AddComponent<BoxCollider2D>();
    other->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Record(other);
    Physics2D::IgnoreLayerCollision(0, 5);
    Steps(3);
    EXPECT_TRUE(log.empty());
    Physics2D::IgnoreLayerCollision(0, 5, false);
    Steps(1);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].substr(log[0].find(' ') + 1), "zone enter other");
}

TEST_F(ContactNoticeTest, DestroyedObjectInsideATriggerHearsNothingMore) {
    auto* zone = GameObject::Create("zone");
    zone->AddComponent<BoxCollider2D>()->SetTrigger(true);
    Record(zone);
    auto* body = GameObject::Create("body");
    body->AddComponent<CircleCollider2D>();
    body->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Record(body);
    Steps(2);
    ASSERT_EQ(log.size(), 4u);  // enter, enter, stay, stay
    log.clear();
    Object::Destroy(body);  // between steps (as from Update)
    Steps(3);
    // The zone hears the body leave (at once, while the body still exists); the body nothing.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("zone exit body"), std::string::npos) << log[0];
    log.clear();
    // The same when the body is destroyed during the step's own notices.
    auto* second = GameObject::Create("second");
    second->AddComponent<CircleCollider2D>();
    second->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* r = Record(second);
    r->destroySelfOnEnter = true;
    Steps(3);
    // zone's enter comes first (older collider), then second's own enter, which destroys it.
    ASSERT_EQ(log.size(), 3u) << (log.size() > 2 ? log[2] : "");
    EXPECT_NE(log[0].find("zone enter second"), std::string::npos);
    EXPECT_NE(log[1].find("second enter zone"), std::string::npos);
    EXPECT_NE(log[2].find("zone exit second"), std::string::npos);
    EXPECT_EQ(log[2].substr(0, log[2].find(' ')), log[0].substr(0, log[0].find(' ')));
}

TEST_F(ContactNoticeTest, SwitchingAColliderOffEndsItsPairsOnBothSides) {
    auto* zone = GameObject::Create("zone");
    zone->AddComponent<BoxCollider2D>()->SetTrigger(true);
    Record(zone);
    auto* body = GameObject::Create("body");
    auto* col = body->AddComponent<CircleCollider2D>();
    body->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Record(body);
    Steps(1);
    log.clear();
    col->SetEnabled(false);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("zone exit body"), std::string::npos);
    EXPECT_NE(log[1].find("body exit zone"), std::string::npos);
    log.clear();
    Steps(2);
    EXPECT_TRUE(log.empty());
    col->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log.size(), 2u);  // enters again
}

TEST_F(ContactNoticeTest, FallingBoxHitsTheGroundAndRestsOnIt) {
    auto* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -1, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({10, 1});
    auto* groundRec = Record(ground);
    auto* box = GameObject::Create("box");
    box->transform()->SetPosition({0, 1, 0});
    box->AddComponent<BoxCollider2D>();
    auto* rb = box->AddComponent<Rigidbody2D>();
    auto* boxRec = Record(box);
    Steps(100);  // two seconds: falls 1.5 units and settles
    EXPECT_NEAR(box->transform()->position().y, 0.0f, 0.03f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
    ASSERT_GE(log.size(), 4u);
    EXPECT_NE(log[0].find("ground hit box"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("box hit ground"), std::string::npos) << log[1];
    EXPECT_NE(log[2].find("ground touch box"), std::string::npos) << log[2];
    // Normals point from each side to the other.
    EXPECT_NEAR(groundRec->lastNormal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(boxRec->lastNormal.y, -1.0f, 1e-3f);
    for (const std::string& l : log) EXPECT_EQ(l.find("part"), std::string::npos) << l;
    // Lifting it off parts them.
    log.clear();
    box->transform()->SetPosition({0, 5, 0});
    Steps(1);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("ground part box"), std::string::npos) << log[0];
}

TEST_F(ContactNoticeTest, DynamicBodyFallsWithGravityScale) {
    auto* a = GameObject::Create("a");
    a->AddComponent<CircleCollider2D>();
    a->AddComponent<Rigidbody2D>();
    auto* b = GameObject::Create("b");
    b->transform()->SetPosition({5, 0, 0});
    b->AddComponent<CircleCollider2D>();
    b->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    Steps(50);  // one second
    EXPECT_NEAR(a->transform()->position().y, -0.5f * 9.81f, 0.25f);
    EXPECT_FLOAT_EQ(b->transform()->position().y, 0.0f);
}

TEST_F(ContactNoticeTest, MovingAnObjectToAnIgnoredLayerLetsItFallThrough) {
    Physics2D::IgnoreLayerCollision(0, 6);
    auto* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -1, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({10, 1});
    auto* box = GameObject::Create("box");
    box->AddComponent<BoxCollider2D>();
    box->AddComponent<Rigidbody2D>();
    Steps(50);
    EXPECT_NEAR(box->transform()->position().y, 0.0f, 0.03f);  // resting on the ground
    box->SetLayer(6);
    Steps(25);
    EXPECT_LT(box->transform()->position().y, -1.0f);  // falls through
    Physics2D::IgnoreLayerCollision(0, 6, false);
}

TEST_F(ContactNoticeTest, SeveralPairsInOneStepGoInCreationOrder) {
    // Made in the order zone, "late", "early" (left of "late"): whatever order the physics
    // world finds them in, notices follow the colliders' creation.
    auto* zone = GameObject::Create("zone");
    zone->AddComponent<BoxCollider2D>()->SetSize({10, 10});
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
    Record(zone);
    for (auto [name, x] : {std::pair{"late", 3.0f}, std::pair{"early", -3.0f}}) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<CircleCollider2D>();
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        Record(go);
    }
    Steps(1);
    std::vector<std::string> got;
    for (auto& l : log) got.push_back(l.substr(l.find(' ') + 1));
    EXPECT_EQ(got, (std::vector<std::string>{"zone enter late", "late enter zone", "zone enter early", "early enter zone"}));
}
