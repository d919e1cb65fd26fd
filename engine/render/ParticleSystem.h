#pragma once
// ParticleSystem: short-lived dots emitted from the object's position and drawn as square quads
// (a texture's whole picture, or plain colour without one) in ONE batch, sorted with sprites and
// the other world renderers as a whole.
// Emission: `rateOverTime` particles per second while playing, plus `bursts` (a count at a time
// into each cycle of `duration` seconds; with `loop` the cycle repeats, without it the system
// stops emitting after one cycle). Emit(n) adds n at once, playing or not.
// Each particle draws its start values from the ranges below with the engine's Random (so a
// seeded run repeats), moves along `direction` turned by up to ±spreadAngle/2 degrees (in the
// object's xy plane), speeds up by `gravity` (world units/s², in world axes) and fades from its
// start colour to that times `endTint` over its lifetime. At most `maxParticles` live; emission
// beyond that is dropped.
// Space: World particles keep their world position once emitted (a moving emitter leaves a trail);
// Local ones are stored relative to the object and move, turn and scale with it.
// Time: Update advances by Time::deltaTime; Simulate(dt) advances by hand (tests, previews).
// Play/Stop/Clear: Stop ends emission (live particles finish, `isPlaying` turns false); Clear
// removes the live ones. playOnAwake starts it when the object starts.
// Thread: main thread. Ownership: shares its texture.
#include <memory>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };

struct FloatRange {
    float min = 0, max = 0;
    float Pick() const;  // uniform in [min, max] from Random
};

struct ColorRange {
    Color a = Color::white(), b = Color::white();
    Color Pick() const;  // a point between a and b from Random
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

class ParticleSystem : public WorldRenderer {
public:
    struct Particle {
        Vector3 position;  // world or local, as the simulation space says
        Vector3 velocity;
        Color startColor;
        float size = 0;  // world units across
        float age = 0;
        float lifetime = 1;
    };

    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    FloatRange startLifetime{1, 1};
    FloatRange startSpeed{1, 1};
    FloatRange startSize{0.1f, 0.1f};
    ColorRange startColor;
    Color endTint = Color::white();
    Vector3 direction{0, 1, 0};
    float spreadAngle = 360;
    Vector3 gravity{0, 0, 0};
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    std::shared_ptr<Texture2D> texture;

    void Play();
    void Stop();
    void Clear();
    void Emit(int count);
    void Simulate(float deltaTime);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Start() override;
    void Update() override;
    bool HasContent() const override { return !particles_.empty(); }
    void Draw(RenderDevice& device, const WorldView& view) override;

private:
    void Spawn();
    bool playing_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    std::vector<Particle> particles_;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
