#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

float FloatRange::Pick() const { return min == max ? min : Random::Range(std::min(min, max), std::max(min, max)); }

Color ColorRange::Pick() const { return a == b ? a : Color::Lerp(a, b, Random::value()); }

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Particle p;
    float half = std::clamp(spreadAngle, 0.0f, 360.0f) * 0.5f;
    float turn = (half > 0 ? Random::Range(-half, half) : 0.0f) * Mathf::Deg2Rad;
    Vector2 d{direction.x, direction.y};
    float len = d.magnitude();
    d = len > 0 ? Vector2{d.x / len, d.y / len} : Vector2{0, 1};
    float c = std::cos(turn), s = std::sin(turn);
    Vector3 local{d.x * c - d.y * s, d.x * s + d.y * c, 0};
    float speed = startSpeed.Pick();
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform()->position();
        p.velocity = transform()->rotation() * local * speed;
    } else {
        p.velocity = local * speed;
    }
    p.startColor = startColor.Pick();
    p.size = std::max(0.0f, startSize.Pick());
    p.lifetime = std::max(1e-3f, startLifetime.Pick());
    particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) return;
    // Move what lives, then add what this step emits (it starts at age 0).
    Vector3 g = gravity;
    if (simulationSpace == ParticleSimulationSpace::Local) g = transform()->rotation().inverse() * gravity;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + g * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    rateCarry_ += std::max(0.0f, rateOverTime) * dt;
    int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    const float cycle = duration > 0 ? duration : 1e-3f;
    float t0 = cycleTime_, t1 = cycleTime_ + dt;
    auto burstsIn = [&](float from, float to) {
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && b.time < to) due += std::max(0, b.count);
    };
    burstsIn(t0, std::min(t1, cycle));
    bool ends = false;
    while (t1 >= cycle) {
        if (!loop) {
            ends = true;
            break;
        }
        t1 -= cycle;
        burstsIn(0, std::min(t1, cycle));
    }
    cycleTime_ = ends ? cycle : t1;
    Emit(due);
    if (ends) playing_ = false;
}

void ParticleSystem::Draw(RenderDevice& device, const WorldView& view) {
    if (particles_.empty()) return;
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const float scale = local ? std::fabs(transform()->lossyScale().x) : 1.0f;
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(particles_.size() * 4);
    indices_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        Vector3 s = view.Project(local ? m.MultiplyPoint(p.position) : p.position);
        if (view.TooNear(s.z)) continue;
        float h = p.size * scale * view.ScaleAt(s.z) * 0.5f;
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(h)) continue;
        if (h <= 0 || view.Misses(s.x - h, s.y - h, s.x + h, s.y + h)) continue;
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color end{p.startColor.r * endTint.r, p.startColor.g * endTint.g, p.startColor.b * endTint.b,
                  p.startColor.a * endTint.a};
        Color32 col = Color::Lerp(p.startColor, end, t).ToColor32();
        if (col.a == 0 && blendMode == BlendMode::Alpha) continue;
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{s.x - h, s.y - h}, {0, 1}, col});
        vertices_.push_back({{s.x - h, s.y + h}, {0, 0}, col});
        vertices_.push_back({{s.x + h, s.y + h}, {1, 0}, col});
        vertices_.push_back({{s.x + h, s.y - h}, {1, 1}, col});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (indices_.empty()) {
        device.NoteCulled();
        return;
    }
    device.DrawTriangles(texture.get(), vertices_, indices_, blendMode);
}

}  // namespace engine
