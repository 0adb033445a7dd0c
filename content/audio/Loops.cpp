#include "content/audio/Recipes.h"

namespace content::synth {

Buffer PouringLoop() {
    // A steady stream: a rushing bed with bubbles, crossfaded into a 3 s loop.
    const int loop = Frames(3.0);
    const int fade = Frames(0.25);
    Buffer raw(static_cast<size_t>(loop + fade), 0.0f);
    Noise noise(71), pick(73);
    OnePole low, high;
    low.SetCutoff(2200);
    high.SetCutoff(250);
    for (size_t i = 0; i < raw.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        float n = high.High(low.Low(noise.Next()));
        raw[i] = static_cast<float>(0.5 * n * (0.85 + 0.15 * std::sin(kTau * 1.7 * t)));
    }
    for (int k = 0; k < 60; ++k) {
        Oscillator o;
        double hz = 450 + 900 * pick.Uniform();
        int at = static_cast<int>(pick.Uniform() * static_cast<float>(raw.size() - Frames(0.05)));
        for (int i = 0; i < Frames(0.045); ++i) {
            double t = Seconds(i);
            raw[static_cast<size_t>(at + i)] +=
                static_cast<float>(0.12 * Window(t, 0.045, 0.008) * o.Sine(hz * (1 + 5 * t)));
        }
    }
    Buffer out = CrossfadeLoop(raw, loop);
    Normalize(out, 0.5f);
    return out;
}

Buffer DrinkingLoop() {
    // Gulping through a straw: a gulp every 0.4 s over a soft sip, in a 2.4 s loop.
    const int loop = Frames(2.4);
    const int fade = Frames(0.2);
    Buffer raw(static_cast<size_t>(loop + fade), 0.0f);
    Noise noise(79);
    BandPass sip;
    for (size_t i = 0; i < raw.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // A whole number of swells per loop, so the crossfade joins like with like.
        double swell = 0.6 + 0.4 * std::sin(kTau * t / 0.4);
        raw[i] = static_cast<float>(0.12 * swell * sip.Process(noise.Next(), 1400, 1.5));
    }
    Buffer out = CrossfadeLoop(raw, loop);
    for (int k = 0; k < 6; ++k) {
        Buffer gulp(static_cast<size_t>(Frames(0.28)));
        Oscillator o;
        for (size_t i = 0; i < gulp.size(); ++i) {
            double t = Seconds(static_cast<int>(i));
            double hz = 110 + 220 * std::exp(-t / 0.045) + 6 * k;
            gulp[i] = static_cast<float>(Window(t, 0.28, 0.03) * std::exp(-t / 0.1) * o.Sine(hz));
        }
        AddWrapped(out, gulp, Frames(0.05 + 0.4 * k), 0.8f);
    }
    Normalize(out, 0.55f);
    return out;
}

}  // namespace content::synth
