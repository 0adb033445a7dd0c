/*
 * Synthesizes short interface and character sounds from decaying sines, filtered noise and a
 * voiced saw. Some functions compute the whole sound in one pass over the buffer, others add small
 * events such as pings, steps or bubbles at chosen offsets. Either way Normalize then sets the
 * peak, so the mix factors before it count only relative to each other, and FadeEnds finishes the
 * buffer. Random choices come from generators with fixed starting numbers, drawn in code order, so
 * moving a draw changes the sound.
 */
#include "content/audio/Recipes.h"

namespace content::synth {

namespace {

// A bell-like ping: a sine with a quieter, faster-fading inharmonic partial.
Buffer Ping(double hz, double seconds, double decay) {
    Buffer out(static_cast<size_t>(Frames(seconds)));
    Oscillator a, b;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        double env = AttackDecay(t, 0.002, decay);
        // 2.76 is not a whole multiple, which gives the metallic ring. The partial fades on top of
        // the shared envelope, in 0.4 of the decay time. No window closes the ping, so callers
        // choose a length several times the decay, such as 0.35 s for 0.07.
        out[i] = static_cast<float>(
            env * (a.Sine(hz) + 0.35 * b.Sine(hz * 2.76) * std::exp(-t / (decay * 0.4))));
    }
    return out;
}

}  // namespace

Buffer ButtonClick() {
    // A rounded pop: a fast downward chirp with a touch of noise for the attack.
    Buffer out(static_cast<size_t>(Frames(0.07)));
    Oscillator o;
    Noise noise(7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // Falls from 1420 Hz toward 520 Hz and is near 850 Hz after 0.012 s, while the noise below
        // has mostly gone after a few milliseconds.
        double hz = 520 + 900 * std::exp(-t / 0.012);
        double env = AttackDecay(t, 0.001, 0.018);
        out[i] =
            static_cast<float>(env * (o.Sine(hz) + 0.15 * noise.Next() * std::exp(-t / 0.003)));
    }
    Normalize(out, 0.7f);
    FadeEnds(out, 3);
    return out;
}

Buffer DefaultButtonClick() {
    // A soft wooden tick, two short partials.
    Buffer out(static_cast<size_t>(Frames(0.05)));
    Oscillator a, b;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        double env = AttackDecay(t, 0.0008, 0.01);
        // The weights can add up to 1.4 at a common peak; Normalize brings the result back to 0.6.
        out[i] = static_cast<float>(env * (a.Sine(1750) * 0.6 + b.Sine(880) * 0.8));
    }
    Normalize(out, 0.6f);
    FadeEnds(out, 2);
    return out;
}

Buffer WaterDrop() {
    // A drip: a sine whose pitch jumps upward as the drop closes.
    Buffer out(static_cast<size_t>(Frames(0.25)));
    Oscillator o;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // Starts at 650 Hz and rises toward 1750 Hz, reaching about 1345 Hz after 0.025 s, when
        // the drop is still loud enough for the jump to be heard.
        double hz = 650 + 1100 * (1 - std::exp(-t / 0.025));
        out[i] = static_cast<float>(AttackDecay(t, 0.002, 0.045) * o.Sine(hz));
    }
    Normalize(out, 0.7f);
    FadeEnds(out, 4);
    return out;
}

Buffer Kissing() {
    // A smack: a band-passed noise burst, then a short upward squeak.
    Buffer out(static_cast<size_t>(Frames(0.22)));
    Noise noise(11);
    BandPass band;
    Oscillator o;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        double burst = AttackDecay(t, 0.002, 0.012) * band.Process(noise.Next(), 2200, 3);
        // The squeak begins 0.03 s in. Until then its envelope gets a negative time and has to
        // return zero, while the oscillator already runs, so the squeak enters at about 1380 Hz.
        double squeak = AttackDecay(t - 0.03, 0.01, 0.04) * o.Sine(1300 + 2600 * t);
        out[i] = static_cast<float>(burst * 2.5 + squeak * 0.35);
    }
    Normalize(out, 0.7f);
    FadeEnds(out, 4);
    return out;
}

Buffer RainingCoin() {
    // Coins landing: a shower of high pings at scattered times.
    Buffer out(static_cast<size_t>(Frames(1.6)), 0.0f);
    Noise pick(23);
    for (int k = 0; k < 26; ++k) {
        // The product of two random numbers leans toward zero, which crowds coins near the front,
        // and 0.03 * k spreads the later ones out. The sum can reach 1.92 s, so the line that adds
        // the ping caps it at 1.2 s; a 0.35 s ping then ends by 1.55 s.
        double at = 0.02 + 1.15 * pick.Uniform() * pick.Uniform() + 0.03 * k;
        double hz = 2400 + 1800 * pick.Uniform();
        Add(out, Ping(hz, 0.35, 0.07), Frames(std::min(at, 1.2)), 0.25f + 0.2f * pick.Uniform());
    }
    // Pins the length to 1.6 s whatever the pings did to the buffer, so the fade falls at the
    // intended end.
    out.resize(static_cast<size_t>(Frames(1.6)));
    Normalize(out, 0.7f);
    FadeEnds(out, 8);
    return out;
}

Buffer RatSneak() {
    // Quick pattering steps and two squeaks.
    Buffer out(static_cast<size_t>(Frames(1.0)), 0.0f);
    Noise noise(5);
    OnePole tone;
    tone.SetCutoff(3000);
    for (int step = 0; step < 10; ++step) {
        // The last step starts at 0.05 + 9 * 0.085 = 0.815 s and the last squeak ends at 0.74 s.
        // Neither loop checks bounds, so new times must stay inside the 1 s buffer.
        int at = Frames(0.05 + step * 0.085);
        for (int i = 0; i < Frames(0.015); ++i) {
            double t = Seconds(i);
            out[static_cast<size_t>(at + i)] +=
                static_cast<float>(0.3 * AttackDecay(t, 0.0005, 0.003) * tone.High(noise.Next()));
        }
    }
    for (double start : {0.22, 0.62}) {
        Oscillator o;
        int at = Frames(start);
        for (int i = 0; i < Frames(0.12); ++i) {
            double t = Seconds(i);
            // A fast warble of 900 Hz either way, 18 times a second, around a centre that climbs
            // from 3200 to 3500 Hz over the squeak.
            double hz = 3200 + 900 * std::sin(kTau * t * 18) + 2500 * t;
            out[static_cast<size_t>(at + i)] +=
                static_cast<float>(0.45 * Window(t, 0.12, 0.02) * o.Sine(hz));
        }
    }
    Normalize(out, 0.6f);
    FadeEnds(out, 5);
    return out;
}

Buffer DrinkWater() {
    // Two gulps: low sines that drop in pitch, with a wet band-passed click.
    Buffer out(static_cast<size_t>(Frames(0.7)), 0.0f);
    Noise noise(3);
    // Oscillator and filter are new for each gulp, while the noise runs on and makes the two
    // clicks differ. The first gulp ends at 0.32 s, before the second starts at 0.34 s, and that
    // one ends at 0.64 s of 0.7.
    for (double start : {0.02, 0.34}) {
        Oscillator o;
        BandPass wet;
        int at = Frames(start);
        for (int i = 0; i < Frames(0.3); ++i) {
            double t = Seconds(i);
            // Drops from 380 Hz toward 120 Hz and is near 216 Hz after 0.05 s.
            double hz = 120 + 260 * std::exp(-t / 0.05);
            double body = Window(t, 0.3, 0.04) * std::exp(-t / 0.12) * o.Sine(hz);
            double click = AttackDecay(t, 0.001, 0.01) * wet.Process(noise.Next(), 900, 4);
            out[static_cast<size_t>(at + i)] += static_cast<float>(body + click * 1.5);
        }
    }
    Normalize(out, 0.7f);
    FadeEnds(out, 6);
    return out;
}

Buffer DrinkComplete() {
    // A bright rising arpeggio: done!
    Buffer out;
    const double notes[] = {72, 76, 79, 84};
    // The buffer starts empty, so its length comes from Add growing it to fit: the last ping
    // starts at 0.21 s and ends at 0.81 s. That top note is the loudest, to mark the finish.
    for (int k = 0; k < 4; ++k) {
        Add(out, Ping(NoteHz(notes[k]), 0.6, 0.18), Frames(0.07 * k), k == 3 ? 0.5f : 0.35f);
    }
    Normalize(out, 0.7f);
    FadeEnds(out, 8);
    return out;
}

Buffer GirlHappy() {
    // A cheerful two-note "yay": a voiced tone through a vowel formant, rising with vibrato.
    Buffer out(static_cast<size_t>(Frames(0.75)));
    Oscillator o, vib;
    BandPass f1, f2;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // The pitch jumps at 0.28 s, inside the silent gap between the two windows below, so no
        // slide or break is heard.
        double base = t < 0.28 ? NoteHz(74) : NoteHz(79);
        double hz = base * (1 + 0.015 * vib.Sine(6.5));
        float voice = o.Saw(hz);
        double vowel = f1.Process(voice, 850, 3) + 0.6 * f2.Process(voice, 1650, 4);
        // The first note fills 0 to 0.26 s and the second 0.3 to 0.72 s. Adding them works because
        // a window has to give zero outside its own span, also for the negative times before 0.3
        // s.
        double env = Window(t, 0.26, 0.03) + Window(t - 0.3, 0.42, 0.06);
        out[i] = static_cast<float>(env * vowel);
    }
    Normalize(out, 0.65f);
    FadeEnds(out, 6);
    return out;
}

Buffer PouringWater() {
    // A short pour: filtered rush with bubbles rising through it.
    Buffer out(static_cast<size_t>(Frames(1.1)), 0.0f);
    Noise noise(17), pick(29);
    OnePole low;
    low.SetCutoff(1800);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        out[i] = static_cast<float>(0.35 * Window(t, 1.1, 0.12) * low.Low(noise.Next()));
    }
    for (int k = 0; k < 18; ++k) {
        Oscillator o;
        double hz = 500 + 700 * pick.Uniform();
        // The latest bubble starts at 0.98 s and ends at 1.03 s, so the bounds check cuts nothing
        // with these numbers.
        int at = Frames(0.08 + 0.9 * pick.Uniform());
        for (int i = 0; i < Frames(0.05) && at + i < static_cast<int>(out.size()); ++i) {
            double t = Seconds(i);
            // The frequency passed to the sine rises by up to 30 % over the bubble's 0.05 s, for
            // example from 500 to 650 Hz, which makes it seem to rise.
            out[static_cast<size_t>(at + i)] +=
                static_cast<float>(0.2 * Window(t, 0.05, 0.01) * o.Sine(hz * (1 + 6 * t)));
        }
    }
    Normalize(out, 0.6f);
    FadeEnds(out, 10);
    return out;
}

}  // namespace content::synth
