/*
 * Supplies the arithmetic of sound synthesis: generators and filters that yield one sample per
 * call, envelopes that give a gain for a time in seconds, and operations on whole buffers.
 * Generators and filters carry state from call to call, so samples must be asked for in order and
 * each voice needs its own object.
 */
#include "content/audio/Synth.h"

#include <algorithm>

namespace content::synth {

int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

double Seconds(int frame) {
    return static_cast<double>(frame) / kRate;
}

double NoteHz(double midi) {
    // Twelve notes double the pitch: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

float Noise::Next() {
    // xorshift32: cheap and good enough for audio noise.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The constructor replaces a seed of 0 and xorshift never turns a nonzero state into 0, so
    // state_ runs from 1 to 4294967295 and the result stays within -1..1.
    return static_cast<float>(static_cast<double>(state_) / 2147483647.5 - 1.0);
}

float Oscillator::Sine(double hz) {
    auto v = static_cast<float>(std::sin(kTau * phase));
    Step(hz);
    return v;
}

float Oscillator::Triangle(double hz) {
    // The phase is read before Step advances it, so a fresh oscillator starts at -1 and reaches 1
    // half a cycle later.
    double p = phase;
    Step(hz);
    return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}

float Oscillator::Saw(double hz) {
    double p = phase;
    Step(hz);
    // Sum of the first harmonics: bright but without the aliasing of a raw ramp.
    double v = 0;
    for (int k = 1; k <= 8; ++k) v += std::sin(kTau * p * k) / k;
    return static_cast<float>(v * 0.55);
}

void OnePole::SetCutoff(double hz) {
    a_ = static_cast<float>(1.0 - std::exp(-kTau * std::clamp(hz, 1.0, kRate * 0.45) / kRate));
}

float OnePole::Low(float x) {
    z_ += a_ * (x - z_);
    return z_;
}

float BandPass::Process(float x, double hz, double q) {
    // Capping hz at a sixth of the rate keeps f at 2 * sin(pi / 6) = 1 or below, and the floor on
    // q keeps damp at 2 or below.
    auto f =
        static_cast<float>(2 * std::sin(3.141592653589793 * std::min(hz, kRate / 6.0) / kRate));
    auto damp = static_cast<float>(1.0 / std::max(q, 0.5));
    low_ += f * band_;
    float high = x - low_ - damp * band_;
    band_ += f * high;
    return band_;
}

double AttackDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Window(double t, double length, double ramp) {
    if (t < 0 || t > length) return 0;
    double edge = std::min(t, length - t);
    // A ramp of 0 returns here, before the division. With length 1 and ramp 0.2, t = 0.1 lies
    // halfway up the ramp and gives 0.5.
    if (edge >= ramp) return 1;
    return 0.5 - 0.5 * std::cos(3.141592653589793 * edge / ramp);
}

void AddWrapped(Buffer& into, const Buffer& part, int at, float gain) {
    if (into.empty()) return;
    const auto n = static_cast<int>(into.size());
    for (size_t i = 0; i < part.size(); ++i) {
        int k = (at + static_cast<int>(i)) % n;
        // The remainder keeps the sign of a negative position: frame -3 of a 10-frame loop becomes
        // 7.
        if (k < 0) k += n;
        into[static_cast<size_t>(k)] += part[i] * gain;
    }
}

void Add(Buffer& into, const Buffer& part, int at, float gain) {
    // Here `at` must be zero or more, because nothing wraps it as AddWrapped does.
    size_t end = static_cast<size_t>(at) + part.size();
    if (into.size() < end) into.resize(end, 0.0f);
    for (size_t i = 0; i < part.size(); ++i) into[static_cast<size_t>(at) + i] += part[i] * gain;
}

void Normalize(Buffer& samples, float peak) {
    float largest = 0;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    // An empty or silent buffer has no peak to scale from and would divide by zero.
    if (largest <= 0) return;
    float k = peak / largest;
    for (float& s : samples) s *= k;
}

void FadeEnds(Buffer& samples, double ms) {
    const auto n = static_cast<int>(samples.size());
    const int ramp = std::min(Frames(ms / 1000.0), n / 2);
    for (int i = 0; i < ramp; ++i) {
        auto g = static_cast<float>(static_cast<double>(i) / ramp);
        samples[static_cast<size_t>(i)] *= g;
        samples[static_cast<size_t>(n - 1 - i)] *= g;
    }
    // Matters when the ramp is 0 frames, as for a one-frame buffer, where the loop above changes
    // nothing.
    if (n > 0) samples[static_cast<size_t>(n - 1)] = 0;
}

Buffer CrossfadeLoop(const Buffer& raw, int loopFrames) {
    const int fade = static_cast<int>(raw.size()) - loopFrames;
    if (fade <= 0) return raw;
    // The loop starts `fade` frames into the raw take; its last `fade` frames blend into the
    // take's first ones, which lead straight into the loop's start.
    Buffer out(raw.begin() + fade, raw.begin() + fade + loopFrames);
    for (int j = 0; j < fade; ++j) {
        double t = (j + 0.5) / fade;
        auto fadeOut = static_cast<float>(std::cos(t * kTau / 4));
        auto fadeIn = static_cast<float>(std::sin(t * kTau / 4));
        // With 110 raw frames and a loop of 100, fade is 10 and out holds raw 10..109. Its frames
        // 90..99 blend raw 100..109 into raw 0..9, and raw 10 follows at the loop's start. The
        // fade must not be longer than the loop, or k would start below zero.
        size_t k = static_cast<size_t>(loopFrames - fade + j);
        out[k] =
            raw[static_cast<size_t>(fade) + k] * fadeOut + raw[static_cast<size_t>(j)] * fadeIn;
    }
    return out;
}

}  // namespace content::synth
