#pragma once
// ChristmasGameManager: runs the snowman game — one per "SnowmanGame" scene.
// Start: hides the help hint, records the snow track's x scale as maxWidth and draws no track,
// hides both done buttons, adds its speaker; Tullo waves and talks; 3 s later StartGame spawns
// the first ball from `snowballPrefab` at `snowballSpawnPosition` (count goes up by one).
// Every frame: a press (touch in its first frame or left button) on a decoration picks it up
// with that finger (-1: the mouse); Tullo looks at the ball being rolled; Gukko at the carried
// decoration, else not at all; the help hint counts down from 1 s while a ball is spawned and no
// ball has been grabbed yet, then shows ("Show"); the first grab hides it for good.
// OnSnowBallDone (both done buttons):
//  1. finished: the outro (once). 2. all balls rolled: ball colliders off, done buttons hidden,
//  the decorating starts (Gukko waves and talks, the box opens). 3. first or second ball: it
//  jumps to stageAreas[count] (power 4, one jump, 2 s, `moveSnowBallSound` at [1, 1.2)), then the
//  next ball comes. 4. third ball: the gathering routine — each ball in turn is marked rolled and
//  flies on an arc (height 3) to snowmanPositions[i] 0.25 s apart, then the camera moves to
//  (15, 0, -10) in `transitionTime`; all balls count as rolled. In 3 and 4 the done buttons hide
//  and the track is cleared.
// AddSnowBall: a release after rolling; two or more show the middle done button.
// UpdateItemsPlaced: distinct decorations put on the snowman; the fourth finishes the game and
// shows the corner done button. One later moved off still counts.
// Outro: the top replay button gives way to the bottom one; decorations not on the snowman are
// hidden and all are switched off (order 16); `winEffect`, `winSound`; Gukko and the box go;
// every ball waves; the camera moves in 3 s over the lowest ball and zooms to an orthographic
// size of 3.7 (by the frame time a frame); the done buttons hide; 7 s later "SnowmanGame" is
// loaded again through the transition manager.
// Log lines: "SnowmanGame: ball <n> spawned", "SnowmanGame: ball <n> done", "SnowmanGame:
// gathering", "SnowmanGame: decorating", "SnowmanGame: decoration on the snowman <name> (<n>)",
// "SnowmanGame: finished", "SnowmanGame: outro", "SnowmanGame: reload".
// Thread: main thread. Ownership: scene objects by Ref; clips shared.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace app {

class ChristmasBox;
class SnowBall;
class SnowmanDecoration;
class TumsarCharacter;

class ChristmasGameManager : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "SnowmanGame";
    static constexpr float kStartDelay = 3.0f;
    static constexpr float kReloadDelay = 7.0f;
    static constexpr float kOutroZoom = 3.7f;
    static constexpr float kGatherStep = 0.25f;
    static constexpr engine::Vector3 kSnowmanCamera{15.0f, 0.0f, -10.0f};

    // Settings.
    engine::Prefab snowballPrefab;
    engine::Ref<engine::Transform> snowballSpawnPosition;
    std::vector<engine::Ref<engine::Transform>> stageAreas;
    std::vector<engine::Ref<engine::Transform>> snowmanPositions;
    engine::Ref<engine::Transform> snowMask;
    engine::Ref<TumsarCharacter> tullo;
    engine::Ref<TumsarCharacter> gukko;
    engine::Ref<engine::GameObject> doneButton;
    engine::Ref<engine::GameObject> middleDoneButton;
    engine::Ref<engine::GameObject> replayButtonTop;
    engine::Ref<engine::GameObject> replayButtonBottom;
    engine::Ref<engine::Animator> _helpAnimator;
    std::shared_ptr<engine::AudioClip> moveSnowBallSound;
    std::shared_ptr<engine::AudioClip> winSound;
    engine::Ref<engine::ParticleSystem> winEffect;
    float transitionTime = 1.0f;

    // State.
    int count = -1;
    engine::Ref<SnowBall> spawnedSnowBall;
    bool allSnowballsRolled = false;
    std::vector<engine::Ref<SnowBall>> snowballsMoved;
    std::vector<engine::Ref<SnowmanDecoration>> itemsPlaced;
    engine::Ref<SnowmanDecoration> currentDecoration;
    bool hasClickedOnSnowball = false;
    float helpTimer = 1.0f;
    bool finishedGame = false;
    bool hasPlayedWinEffect = false;
    float maxWidth = 1.0f;

    void StartGame();
    void SpawnSnowBall();
    void OnSnowBallDone();
    void AddSnowBall(SnowBall* ball);
    void UpdateItemsPlaced(SnowmanDecoration* decoration);
    void ReloadGame();
    // From the balls: one was grabbed; draw the track to a place on the path; show the corner button.
    void BallGrabbed();
    void SetTrack(float tweenPos);
    void ShowCornerDone();

    bool decorating() const { return decorating_; }
    engine::AudioSource* speaker() const { return speaker_.get(); }

    void Start() override;
    void Update() override;

private:
    void HideDoneButtons();
    void StartDecorating();
    void PlayOnSpeaker(const std::shared_ptr<engine::AudioClip>& clip, float pitch);
    engine::Routine Gather();
    engine::Routine Outro();
    engine::Routine FlyBall(engine::Ref<SnowBall> ball, engine::Vector3 target);
    static void SetShown(const engine::Ref<engine::GameObject>& go, bool shown);

    engine::Ref<ChristmasBox> box_;
    engine::Ref<engine::AudioSource> speaker_;
    bool decorating_ = false;
    bool helpShown_ = false;
};

}  // namespace app
