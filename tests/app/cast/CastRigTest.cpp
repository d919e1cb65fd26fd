// The cast's rigs: every character's two views load with the parts the face components move,
// the built character has them where the games find them, and broken rig files are refused
// with the line at fault.
#include "app/cast/CastRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/cast/Cast.h"
#include "app/cast/FaceController.h"
#include "app/cast/TumsarCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/cast/CastFixture.h"

using namespace app;
using engine::Transform;

namespace {

class CastRigTest : public casttest::CastTest {};

TEST_F(CastRigTest, EveryCharacterHasBothViewsWithTheMovingPartsAndItsVoice) {
    for (const char* name : Cast::kNames) {
        for (CastView view : {CastView::Front, CastView::Side}) {
            SCOPED_TRACE(std::string(name) + " " + CastViewName(view));
            std::optional<CastRig> rig = CastRig::Load(name, view);
            ASSERT_TRUE(rig.has_value());
            std::vector<const char*> wanted = {"Body", "RightEye", "RightPupil", "RightLid", "Mouth", "LeftArm", "RightArm"};
            if (view == CastView::Front) wanted.insert(wanted.end(), {"LeftEye", "LeftPupil", "LeftLid"});
            for (const char* part : wanted) EXPECT_NE(rig->Find(part), nullptr) << part;
            EXPECT_GT(rig->eyeRadius, 0.0f);
            // The pupil stays inside its eye white however far it looks.
            const CastPart* eye = rig->Find("RightEye");
            const CastPart* pupil = rig->Find("RightPupil");
            EXPECT_LT(rig->eyeRadius + pupil->size.x / 2, eye->size.x / 2);
        }
        const CastVoice voice = Cast::Voice(name);
        EXPECT_EQ(voice.talking.size(), 3u) << name;
        ASSERT_TRUE(voice.happy && voice.sad) << name;
        std::vector<std::shared_ptr<engine::AudioClip>> clips = voice.talking;
        clips.push_back(voice.happy);
        clips.push_back(voice.sad);
        for (const auto& clip : clips) {
            // Short, and soft as the house's sounds are: peaks about -3 dBFS.
            EXPECT_GT(clip->length(), 0.3f) << name << " " << clip->name();
            EXPECT_LT(clip->length(), 2.5f) << name << " " << clip->name();
            std::vector<float> samples(static_cast<size_t>(clip->samples() * clip->channels()));
            ASSERT_TRUE(clip->GetData(samples, 0));
            float peak = 0;
            for (float v : samples) peak = std::max(peak, std::abs(v));
            const float dbfs = 20.0f * std::log10(peak);
            EXPECT_NEAR(dbfs, -3.0f, 0.5f) << name << " " << clip->name();
        }
    }
    EXPECT_FALSE(log_->Contains("not found"));
}

TEST_F(CastRigTest, BuiltCharactersCarryTheirPartsDrawnAndWired) {
    CastOptions o;
    o.height = 2.0f;
    o.position = {1, 2, 0};
    o.pixelHeight = 200;
    FaceController* face = Cast::BuildFace("Moppi", o);
    Frame();
    Transform* root = face->transform();
    EXPECT_EQ(face->gameObject()->name(), "Moppi");
    EXPECT_FLOAT_EQ(root->localScale().y, 2.0f);
    for (const char* part : {"Body", "LeftEye", "RightEye", "LeftPupil", "RightPupil", "LeftLid", "RightLid", "Mouth", "LeftArm", "RightArm"}) {
        Transform* t = root->Find(std::string("Rig/") + part);
        ASSERT_NE(t, nullptr) << part;
        auto* r = t->gameObject()->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(r && r->sprite) << part;
    }
    EXPECT_EQ(face->mouth.get(), root->Find("Rig/Mouth"));
    EXPECT_EQ(face->leftEye.get(), root->Find("Rig/LeftPupil"));
    EXPECT_EQ(face->eyelids.size(), 2u);
    EXPECT_EQ(face->faceParts.size(), 7u);
    EXPECT_FALSE(face->eatingSplash->gameObject()->activeSelf());  // a clean mouth to begin with
    EXPECT_EQ(face->talkingSounds.size(), 3u);
    // Lids open, mouth at its resting smile.
    EXPECT_FLOAT_EQ(root->Find("Rig/LeftLid")->localScale().y, 0.0f);
    EXPECT_NEAR(face->mouthStartScale.y, CastRig::Load("Moppi", CastView::Front)->mouthRest, 1e-4f);

    o.view = CastView::Side;
    o.faceRight = false;
    TumsarCharacter* side = Cast::BuildTumsar("Flakko", o);
    EXPECT_EQ(side->leftEye.get(), nullptr);  // one eye in profile
    EXPECT_NE(side->rightEye.get(), nullptr);
    EXPECT_FLOAT_EQ(side->transform()->Find("Rig")->localScale().x, -1.0f);  // facing left
}

TEST_F(CastRigTest, AnUnknownCharacterIsLoggedAndLeavesAnEmptyCharacter) {
    TumsarCharacter* c = Cast::BuildTumsar("Nobody", {});
    EXPECT_TRUE(log_->Contains("Cast: no rig for Nobody Front: missing"));
    EXPECT_TRUE(log_->Contains("Cast: no voice for Nobody"));
    EXPECT_EQ(c->mouthTransform.get(), nullptr);
    c->Talk();  // nothing to say, nothing breaks
    Frames(3);
    EXPECT_FALSE(c->isTalking);
    EXPECT_FALSE(CastRig::Load("../Pimmi", CastView::Front).has_value());
    EXPECT_TRUE(log_->Contains("Cast: no rig for ../Pimmi Front: not a character name"));
}

TEST(CastRigParse, BrokenFilesAreRefusedWithTheLineAtFault) {
    const std::string good = "part Body Body 0 0 1 1 0.5 0.5 1 0\n";
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "no parts"},
        {"# only a comment\n", "no parts"},
        {good + "part Mouth Mouth 0 0 1\n", "line 2: a part needs"},
        {good + "part Mouth Mouth 0 0 9 1 0.5 0.5 1 0\n", "line 2: part Mouth has an impossible size"},
        {good + "part Mouth Mouth 0 nan 1 1 0.5 0.5 1 0\n", "line 2: a part needs"},
        {good + "part Mouth ../Mouth 0 0 1 1 0.5 0.5 1 0\n", "line 2: part Mouth names a file outside"},
        {good + "part Mouth sub/Mouth 0 0 1 1 0.5 0.5 1 0\n", "line 2: part Mouth names a file outside"},
        {"width -1\n" + good, "line 1: bad width"},
        {good + "legs 4\n", "line 2: unknown entry 'legs'"},
        {std::string(CastRig::kMaxBytes + 1, '#'), "too large"},
    };
    for (const Case& c : cases) {
        engine::Result<CastRig> rig = CastRig::Parse(c.text);
        ASSERT_FALSE(rig.ok()) << c.text;
        EXPECT_NE(rig.error().find(c.error), std::string::npos) << rig.error();
    }
    std::string many;
    for (size_t i = 0; i <= CastRig::kMaxParts; ++i) many += good;
    EXPECT_FALSE(CastRig::Parse(many).ok());

    engine::Result<CastRig> rig = CastRig::Parse("width 1.5\neye_radius 0.05\nmouth_rest 0.3\n" + good);
    ASSERT_TRUE(rig.ok()) << rig.error();
    EXPECT_FLOAT_EQ(rig->width, 1.5f);
    EXPECT_FLOAT_EQ(rig->eyeRadius, 0.05f);
    EXPECT_FLOAT_EQ(rig->mouthRest, 0.3f);
    EXPECT_EQ(rig->Find("Body")->order, 1);
}

}  // namespace
