#pragma once

#include "content/audio/Synth.h"

namespace content::synth {

// One function per synthesized sound, mono at kRate. One-shots start and end on silence;
// loops are exactly one period long.

Buffer ButtonClick();
Buffer DefaultButtonClick();
Buffer WaterDrop();
Buffer Kissing();
Buffer RainingCoin();
Buffer RatSneak();
Buffer DrinkWater();
Buffer DrinkComplete();
Buffer GirlHappy();
Buffer PouringWater();

Buffer Crying();
Buffer OnionCrying();
Buffer Electric();
Buffer ElectricSpeed();
Buffer Fart();
Buffer Freeze();
Buffer LavaExplosion();
Buffer OnFire();
Buffer Transform();
Buffer Vomit();
Buffer ZombieTransform();

Buffer MusicHome();
Buffer PouringLoop();
Buffer DrinkingLoop();

}  // namespace content::synth
