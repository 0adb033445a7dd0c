#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace content::synth {

/// Frames per second of every synthesized clip.
constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

using Buffer = std::vector<float>;

int Frames(double seconds);
double Seconds(int frame);
/// Equal-tempered pitch of a MIDI note (69 = A4 = 440 Hz).
double NoteHz(double midi);

/// Deterministic white noise in -1..1, so every run makes the same clips.
class Noise {
public:
    explicit Noise(uint32_t seed = 1) : state_(seed != 0 ? seed : 1) {}
    float Next();
    /// 0..1.
    float Uniform() { return (Next() + 1) * 0.5f; }

private:
    uint32_t state_;
};

/// A phase accumulator; the frequency may change every sample.
class Oscillator {
public:
    float Sine(double hz);
    float Triangle(double hz);
    /// A saw softened by a few harmonics' worth of rounding, for buzzy voices.
    float Saw(double hz);
    double phase = 0;

private:
    void Step(double hz) { phase = std::fmod(phase + hz / kRate, 1.0); }
};

/// One-pole low and high pass.
class OnePole {
public:
    void SetCutoff(double hz);
    float Low(float x);
    float High(float x) { return x - Low(x); }

private:
    float a_ = 1;
    float z_ = 0;
};

/// A state-variable band pass for formants and bubbles.
class BandPass {
public:
    /// `q` above 0.5; higher rings longer.
    float Process(float x, double hz, double q);

private:
    float low_ = 0;
    float band_ = 0;
};

/// Rises over `attack` seconds, then decays by e every `decay` seconds.
double AttackDecay(double t, double attack, double decay);
/// 0 outside [0, length], smooth raised-cosine ramps of `ramp` seconds at both ends.
double Window(double t, double length, double ramp);

/// Adds `part` into `into` from frame `at`, wrapping past the end: a loop's tails reach its
/// start, so the seam is seamless.
void AddWrapped(Buffer& into, const Buffer& part, int at, float gain = 1);
/// Adds `part` from frame `at`, growing `into` when needed.
void Add(Buffer& into, const Buffer& part, int at, float gain = 1);
/// Scales so the largest magnitude is `peak`.
void Normalize(Buffer& samples, float peak);
/// Fades in and out over `ms` so a one-shot starts and ends on silence.
void FadeEnds(Buffer& samples, double ms);
/// Turns `raw` (longer than `loopFrames` by the crossfade) into a loop of `loopFrames` frames
/// whose end runs into its start through an equal-power crossfade.
Buffer CrossfadeLoop(const Buffer& raw, int loopFrames);

}  // namespace content::synth
