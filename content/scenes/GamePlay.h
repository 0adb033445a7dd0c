#pragma once

namespace content {

inline constexpr const char* kGamePlayScene = "GamePlay";
inline constexpr int kGamePlayBuildIndex = 2;

/// What a level is built with; the defaults are the game's.
struct GamePlaySettings {
    /// Pool of each liquid: enough to fill the largest glass with room to spill.
    int particlesPerLiquid = 320;
    /// 0 keeps poured liquid until it is drunk; a drink must not evaporate in the glass.
    float particleLifeTime = 0;
    float delayBetweenParticles = 0.05f;
    /// World units per second out of the spout.
    float pourSpeed = 6;
    /// Width in pixels of the texture the particles are drawn into.
    int sampleSize = 256;
    /// Dragging the glass sideways tilts it (for players without a tilting device).
    bool desktopTilt = true;
    /// Scales the glass slot, the view and the points around them together; particles and
    /// toppings keep their size. Above 1 only to measure pours larger than a glass holds.
    float scale = 1.4f;
};

/// Registers "GamePlay" (build index 2), the level of the "normal" and "drink" modes: the
/// recipe chosen on the home screen is set up, then glass, liquid, toppings, straw, the turn to
/// the drinking view, the drinking and the character's reaction to the drink.
void RegisterGamePlay();
void BuildGamePlay(const GamePlaySettings& settings = {});

}  // namespace content
