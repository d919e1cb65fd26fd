#pragma once
// MonsterHandler: runs the monster builder — one per "MonsterGame" scene.
// Start:
//  1. Chooses the monster: every group of `allMonsters` off, the current one on. The current
//     index is kept in the preference store ("MonsterGameCurrentMonster", mirrored in
//     DataManager::currentMonster) and moves on by one per visit, back to 0 after the last
//     group, so visits cycle through the monsters in order (an index out of range starts at 0).
//  2. Adds its audio source; collects the active group's shape buttons, outline, pieces and
//     slots; totalPieces = the number of pieces.
//  3. Scatters the pieces: each takes a free slot drawn uniformly at random ("MonsterScatter"
//     stream). A group with fewer slots than pieces leaves the rest where they are (logged).
//  4. Hides the living monster.
// Every frame: a touch in its first frame (touches when there are any, else a press of the
// left mouse button) casts a ray from the main camera (1000 units): a piece not in place is
// picked up by that finger (-1: the mouse); a shape button that can be tapped is answered.
// PlacedPiece: one fewer to go, a pop at pitch [1, 1.4); after the last, the outline and the
// pieces give way to the monster, which says a transformation sound while the handler plays
// one of its own; 5 s later ShowObjects (the camera moves to (5.5, 0, -10) in 1 s, in-out
// quad), 1 s after that ShowShapeButtons (the question, the buttons pop up).
// Answers: every tap shakes the button. A wrong shape: the monster is sad, the error sound plays
// at pitch [1, 1.4). The right one: the monster cheers; the first time the game is won (the win
// sound, the other buttons fly away, the right one is brought forward 2 s later, "MonsterGame"
// is loaded again 5 s later through the transition manager); later taps only cheer.
// Log lines: "MonsterGame: monster <index> <group name>", "MonsterGame: piece placed, <n> to
// go", "MonsterGame: monster complete", "MonsterGame: shape question", "MonsterGame: wrong
// shape <name>", "MonsterGame: right shape <name>", "MonsterGame: won".
// Thread: main thread only. Ownership: groups and parts by Ref; clips shared.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace app {

class Monster;
class MonsterPiece;
class MonsterShape;
class MonsterShapeButton;
class MonsterSlot;

class MonsterHandler : public engine::Behaviour {
public:
    static constexpr float kDefaultSnapDistance = 0.5f;
    static constexpr const char* kCurrentMonsterKey = "MonsterGameCurrentMonster";
    static constexpr const char* kSceneName = "MonsterGame";

    std::vector<engine::Ref<engine::GameObject>> allMonsters;
    float snapDistance = kDefaultSnapDistance;
    std::vector<std::shared_ptr<engine::AudioClip>> transformSounds;
    std::shared_ptr<engine::AudioClip> popSound;
    std::shared_ptr<engine::AudioClip> errorSound;
    std::shared_ptr<engine::AudioClip> winSound;

    // The group shown on this visit, and the one the next visit will show (both stored).
    static int TakeCurrentMonster(int groupCount);

    void PlacedPiece();
    void ShapeTapped(MonsterShapeButton& button);
    void ShowObjects();
    void ShowShapeButtons();
    void RestartGame();

    int totalPieces() const { return totalPieces_; }
    int shownMonster() const { return shown_; }
    bool won() const { return won_; }
    Monster* monster() const { return monster_.get(); }
    const std::vector<engine::Ref<MonsterShapeButton>>& shapeButtons() const { return shapeButtons_; }
    const std::vector<engine::Ref<MonsterPiece>>& allMonsterPieces() const { return allMonsterPieces_; }
    const std::vector<engine::Ref<MonsterSlot>>& monsterSlots() const { return monsterSlots_; }
    engine::AudioSource* audioSource() const { return audioSource_.get(); }

    void Start() override;
    void Update() override;

private:
    void Collect(engine::GameObject* group);
    void Scatter();
    void Press(engine::Vector2 screenPoint, int fingerId);
    void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, float pitch);

    engine::Ref<Monster> monster_;
    engine::Ref<MonsterShape> monsterShape_;
    std::vector<engine::Ref<MonsterShapeButton>> shapeButtons_;
    std::vector<engine::Ref<MonsterPiece>> allMonsterPieces_;
    std::vector<engine::Ref<MonsterSlot>> monsterSlots_;
    int totalPieces_ = 0;
    int shown_ = -1;
    bool won_ = false;
    engine::Ref<engine::AudioSource> audioSource_;
};

}  // namespace app
