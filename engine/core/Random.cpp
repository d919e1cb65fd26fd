#include "engine/core/Random.h"

#include <cmath>
#include <map>
#include <string>

namespace engine {
namespace {

// xoshiro256** seeded by splitmix64: small, fast and the same on every platform, unlike the
// standard distributions.
struct Generator {
    uint64_t s[4];
    explicit Generator(uint64_t seed) { Seed(seed); }
    void Seed(uint64_t seed) {
        for (auto& v : s) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            v = z ^ (z >> 31);
        }
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        uint64_t result = Rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

constexpr uint64_t kDefaultSeed = 0x7475'6d73ull;
uint64_t runSeed = kDefaultSeed;

Generator& Gen() {
    static Generator g(kDefaultSeed);
    return g;
}

std::map<std::string, Generator, std::less<>>& Streams() {
    static std::map<std::string, Generator, std::less<>> streams;
    return streams;
}

// FNV-1a of the stream's name, mixed into the run's seed.
uint64_t StreamSeed(std::string_view name) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
    return runSeed ^ h;
}

int RangeFrom(Generator& g, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(g.Next() % span));
}

}  // namespace

void Random::InitState(uint64_t seed) {
    runSeed = seed;
    Gen().Seed(seed);
    Streams().clear();
}

int Random::RangeOf(std::string_view stream, int minInclusive, int maxExclusive) {
    auto& streams = Streams();
    auto it = streams.find(stream);
    if (it == streams.end()) it = streams.emplace(std::string(stream), Generator(StreamSeed(stream))).first;
    return RangeFrom(it->second, minInclusive, maxExclusive);
}
uint64_t Random::NextBits() { return Gen().Next(); }

int Random::Range(int minInclusive, int maxExclusive) { return RangeFrom(Gen(), minInclusive, maxExclusive); }

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
    float a = value() * 6.2831853f, r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

}  // namespace engine
