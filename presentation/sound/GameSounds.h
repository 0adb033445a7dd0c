/*
 * Holds the sound names as compile-time strings, one constant for each and all of them in one
 * array. A name must equal a catalogue key exactly, letter case included. SoundManager plays
 * nothing and logs nothing for a key without a clip, so a misspelt name shows up only as silence.
 */
#pragma once

#include <array>
#include <string_view>

namespace presentation::sound {

/// The game's sound names; the catalogue holds a clip under each.
struct GameSounds {
    // These are views of string literals, so they stay valid for the whole program and can be
    // passed as keys without a copy.
    static constexpr std::string_view ButtonClick = "ButtonClick";
    static constexpr std::string_view Crying = "Crying";
    static constexpr std::string_view DrinkComplete = "DrinkComplete";
    static constexpr std::string_view DrinkWater = "DrinkWater";
    static constexpr std::string_view Electric = "Electric";
    static constexpr std::string_view ElectricSpeed = "ElectricSpeed";
    static constexpr std::string_view Fart = "Fart";
    static constexpr std::string_view Freeze = "Freeze";
    static constexpr std::string_view GirlHappy = "GirlHappy";
    static constexpr std::string_view Kissing01 = "Kissing01";
    static constexpr std::string_view LavaExplosion = "LavaExplosion";
    static constexpr std::string_view OnFire = "OnFire";
    static constexpr std::string_view OnionCrying = "OnionCrying";
    static constexpr std::string_view PouringWaterSound = "PouringWaterSound";
    static constexpr std::string_view RainingCoin = "RainingCoin";
    static constexpr std::string_view RatSneak = "RatSneak";
    static constexpr std::string_view Transform = "Transform";
    static constexpr std::string_view Vomit01 = "Vomit01";
    static constexpr std::string_view WaterDrop = "WaterDrop";
    static constexpr std::string_view ZombieTransform = "ZombieTransform";

    // The count is written by hand: a new name needs its constant, an entry here and a higher
    // count. Too many entries fail to compile, but a count above the number of entries leaves
    // empty names at the end.
    static constexpr std::array<std::string_view, 20> All{
        ButtonClick,   Crying,    DrinkComplete, DrinkWater,        Electric,
        ElectricSpeed, Fart,      Freeze,        GirlHappy,         Kissing01,
        LavaExplosion, OnFire,    OnionCrying,   PouringWaterSound, RainingCoin,
        RatSneak,      Transform, Vomit01,       WaterDrop,         ZombieTransform};
};

}  // namespace presentation::sound
