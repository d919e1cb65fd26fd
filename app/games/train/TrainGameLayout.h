#pragma once
// TrainGameLayout: where the train game's town lies, in world units — the values the scene is
// built from, and that tests and the benchmark place things by.
#include <cstddef>

#include "app/games/train/DestinationTypes.h"
#include "engine/math/Vector.h"

namespace app::train::layout {

inline constexpr float kRailY = -2.5f;  // the rails' top
inline constexpr float kRailThickness = 0.5f;
inline constexpr float kTrackPiece = 2.0f;
inline constexpr float kTrackStart = -22.0f;
inline constexpr float kTrackEnd = 62.0f;
inline constexpr float kTrainStartX = -2.0f;
inline constexpr float kTunnelX = 58.0f;
inline constexpr float kTunnelExitX = -18.0f;
inline constexpr float kLoopX = -15.0f;
inline constexpr float kStationX = -5.0f;
// Passengers wait on the grass in front of the track, their feet this far below the rails.
inline constexpr float kPassengerDepth = 0.6f;
inline constexpr engine::Vector3 kCameraOffset{4.0f, 2.5f, 0.0f};

struct RailKind {
    const char* name;        // the piece's object
    const char* asset;
    float length;
    const char* buttonName;  // its shelf button
    const char* buttonAsset;
};
inline constexpr RailKind kRailKinds[] = {
    {"RailShort", "train/RailShort", 2.0f, "RailShortButton", "train/ShelfShort"},
    {"RailLong", "train/RailLong", 4.0f, "RailLongButton", "train/ShelfLong"},
};

struct Gap {
    float centre;
    float length;
    float signX;   // the stop sign's trigger before it
    int railKind;  // the piece that fits
};
inline constexpr Gap kGaps[] = {{15.0f, 2.0f, 12.0f, 0}, {36.0f, 4.0f, 32.0f, 1}};

inline constexpr bool InGap(float x) {
    for (const Gap& g : kGaps)
        if (x > g.centre - g.length / 2 && x < g.centre + g.length / 2) return true;
    return false;
}

struct Building {
    DestinationTypes type;
    float x;
};
inline constexpr Building kBuildings[] = {{DestinationTypes::Icecream, 6.0f},
                                          {DestinationTypes::Library, 22.0f},
                                          {DestinationTypes::Office, 28.0f},
                                          {DestinationTypes::AmusementPark, 46.0f}};

inline constexpr int kCartCount = 2;
inline constexpr float CartLocalX(int i) { return -2.75f - 2.45f * static_cast<float>(i); }
inline constexpr int kPassengerCount = 4;
inline constexpr const char* kPassengerColours[kPassengerCount] = {"Pink", "Orange", "Mint", "Blue"};
inline constexpr float PassengerStartX(int i) { return -6.2f + 1.3f * static_cast<float>(i); }

// The lever's slot in the interface (1920x1080 reference units), pinned to the bottom-right.
inline constexpr engine::Vector2 kLeverSlotSize{120, 312};
inline constexpr engine::Vector2 kLeverOffset{-150, 220};

}  // namespace app::train::layout
