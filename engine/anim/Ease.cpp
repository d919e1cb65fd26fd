/*
 * Turns linear progress into eased progress and converts between eases and their names. EaseValue
 * answers for t at or beyond the ends itself and leaves the rest to Evaluate, which works in
 * double precision, fills in default parameters and picks the formula. The elastic, bounce and
 * power shapes share helpers, with the In and InOut bounces derived from OutBounce. ParseEase and
 * EaseName search the same table in opposite directions.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Four parabolas, each shifted sideways to its own low point and raised. Because n equals d
// squared, neighbouring arcs meet at exactly 1. For t = 0.5 the second arc applies: t becomes
// about -0.045, and n * t * t + 0.75 gives 0.765625.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Penner's elastic with amplitude a and period p; s places the first peak.
struct Elastic {
    double a, p, s;
    // An amplitude below 1 is raised to 1 because asin(1 / a) has no real result there. The period
    // is a divisor and must not be 0; Evaluate passes only positive ones.
    Elastic(double amplitude, double period) : a(amplitude < 1 ? 1 : amplitude), p(period) {
        // The shift s makes a * sin(s * 2 * kPi / p) equal 1, so Out starts at 0 and In arrives at
        // 1. With a = 1 this is a quarter period, 0.075 for a period of 0.3.
        s = a <= 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a);
    }
    double In(double t) const {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return -(a * std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / p));
    }
    double Out(double t) const {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return a * std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
    }
    // Rescales t to u in -1..1 and uses a growing wave before the middle and a decaying one after
    // it. At u = 0 the wave is -1 / a, so both halves give 0.5 and join without a jump.
    double InOut(double t) const {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        double u = 2 * t - 1;
        double wave = std::sin((u - s) * 2 * kPi / p);
        if (u < 0) return -0.5 * a * std::pow(2.0, 10 * u) * wave;
        return 0.5 * a * std::pow(2.0, -10 * u) * wave + 1;
    }
};

double Power(double t, int n) { return std::pow(t, n); }
// Both halves give 0.5 at t = 0.5 for any n. With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
double InOutPower(double t, int n) {
    return t < 0.5 ? std::pow(2.0, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
}

double Evaluate(Ease ease, double t, double overshoot, double period) {
    const double c1 = overshoot > 0 ? overshoot : kBackOvershoot;
    // One argument serves two families: an overshoot of 2 is the back shapes' c1 and the elastic
    // shapes' amplitude, and the other shapes ignore it.
    const double amplitude = overshoot > 0 ? overshoot : 1.0;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return Power(t, 2);
        case Ease::OutQuad: return 1 - Power(1 - t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return Power(t, 3);
        case Ease::OutCubic: return 1 - Power(1 - t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return Power(t, 4);
        case Ease::OutQuart: return 1 - Power(1 - t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return Power(t, 5);
        case Ease::OutQuint: return 1 - Power(1 - t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // The power is still 2^-10 at t = 0, about 0.001, so the end needs its own case to be
        // exactly 0; OutExpo has the same need at 1.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        // Negative until t reaches c1 / (c1 + 1), about 0.63 with the default overshoot, then
        // climbs to 1.
        case Ease::InBack: return (c1 + 1) * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            double u = t - 1;
            return 1 + (c1 + 1) * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: {
            // The halves below meet at 0.5 whatever c2 is, since its terms cancel at t = 0.5.
            double c2 = c1 * 1.525;
            if (t < 0.5) return (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2;
            double u = 2 * t - 2;
            return (u * u * ((c2 + 1) * u + c2) + 2) / 2;
        }
        case Ease::InElastic: return Elastic(amplitude, period > 0 ? period : 0.3).In(t);
        case Ease::OutElastic: return Elastic(amplitude, period > 0 ? period : 0.3).Out(t);
        case Ease::InOutElastic: return Elastic(amplitude, period > 0 ? period : 0.45).InOut(t);
        // OutBounce run backwards and flipped: t = 0.5 gives 1 - 0.765625 = 0.234375.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

// A new ease needs an entry here and a higher count; without one, ParseEase rejects its name and
// EaseName reports it as Linear.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames = {{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
    // The ends are exact for every shape, so a finished tween lands on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return static_cast<float>(Evaluate(ease, t, overshoot, period));
}

// The match is exact, including case, and out is left untouched when the name is unknown.
bool ParseEase(std::string_view name, Ease& out) {
    for (auto& [e, n] : kNames)
        if (n == name) {
            out = e;
            return true;
        }
    return false;
}

std::string_view EaseName(Ease ease) {
    for (auto& [e, n] : kNames)
        if (e == ease) return n;
    return "Linear";
}

}  // namespace engine
