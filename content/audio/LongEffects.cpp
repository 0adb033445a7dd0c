/*
 * Synthesizes longer one-shot effects sample by sample from oscillators, noise and filters. Each
 * function sizes its buffer with Frames, turns the sample index into seconds, shapes the signal
 * with envelopes, then calls Normalize and finally FadeEnds. Oscillators, filters and noise carry
 * state from one call to the next, so samples have to be computed in order and each generator
 * advanced once per sample. That state is local to a call and the noise starts from fixed numbers,
 * so one call does not influence another.
 */
#include "content/audio/Recipes.h"

namespace content::synth {

namespace {

// A voiced sound: a buzzy source through two vowel formants.
struct Voice {
    Oscillator source, vibrato;
    BandPass f1, f2;
    // Advances both oscillators and both filters by one sample, so call it exactly once per output
    // sample. The depth is a fraction of the pitch: at 400 Hz a depth of 0.03 swings between 388
    // and 412 Hz, 5.5 times a second. The second formant is mixed in at half level.
    float Next(double hz, double vibratoDepth, double formant1, double formant2) {
        double pitch = hz * (1 + vibratoDepth * vibrato.Sine(5.5));
        float s = source.Saw(pitch);
        return f1.Process(s, formant1, 6) + 0.5f * f2.Process(s, formant2, 7);
    }
};

}  // namespace

Buffer Crying() {
    // Sobs: three falling wails with a shaky vibrato.
    Buffer out(static_cast<size_t>(Frames(1.8)), 0.0f);
    Voice v;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // Time within the current sob, starting again at 0, 0.6 and 1.2 s. The window below lasts
        // 0.5 s, which leaves 0.1 s of silence for a breath before the next one.
        double cycle = std::fmod(t, 0.6);
        // Over the audible 0.5 s the factor falls from 1.08 to 0.955, so each wail starts above
        // the note and ends below it.
        double hz = NoteHz(67) * (1.08 - 0.25 * cycle);
        // The tremolo moves the level between 0.4 and 1.0 nine times a second and never reaches
        // silence by itself.
        double env = Window(cycle, 0.5, 0.06) * (0.7 + 0.3 * std::sin(kTau * 9 * t));
        out[i] = static_cast<float>(env * v.Next(hz, 0.03, 700, 1200));
    }
    Normalize(out, 0.6f);
    FadeEnds(out, 10);
    return out;
}

Buffer OnionCrying() {
    // Sniffles (short airy bursts) and a small whimper.
    Buffer out(static_cast<size_t>(Frames(1.3)), 0.0f);
    Noise noise(41);
    BandPass air;
    // The bursts end at 0.14, 0.36 and 0.52 s, before the whimper begins at 0.6 s. The writes have
    // no bounds check, so a later start or a longer burst must still fit into 1.3 s. Noise and
    // filter run on across the bursts, which makes the three differ.
    for (double start : {0.0, 0.22, 0.38}) {
        int at = Frames(start);
        for (int i = 0; i < Frames(0.14); ++i) {
            double t = Seconds(i);
            // The band's centre slides down during a burst, from 3500 to 2380 Hz at 0.14 s.
            out[static_cast<size_t>(at + i)] += static_cast<float>(
                Window(t, 0.14, 0.03) * air.Process(noise.Next(), 3500 - 8000 * t, 2) * 0.6);
        }
    }
    Voice v;
    int at = Frames(0.6);
    // Ends at 0.6 + 0.65 = 1.25 s, just inside the 1.3 s buffer.
    for (int i = 0; i < Frames(0.65); ++i) {
        double t = Seconds(i);
        double hz = NoteHz(72) * (1 - 0.12 * t);
        out[static_cast<size_t>(at + i)] +=
            static_cast<float>(Window(t, 0.65, 0.08) * 0.8 * v.Next(hz, 0.04, 600, 1100));
    }
    Normalize(out, 0.6f);
    FadeEnds(out, 8);
    return out;
}

Buffer Electric() {
    // A zap: mains hum with crackling bursts.
    Buffer out(static_cast<size_t>(Frames(0.9)));
    Oscillator hum;
    // The crackle times come from a generator of their own, so a change to the hiss does not move
    // them.
    Noise noise(13), pick(31);
    OnePole high;
    high.SetCutoff(2500);
    double crackle = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // Fires on average once in about 667 samples. It sets the level to 1 instead of adding to
        // it, so bursts close together cannot build up; the decay below halves the level in about
        // 460 samples.
        if (pick.Uniform() < 0.0015) crackle = 1;
        crackle *= 0.9985;
        // The pitch wobbles between 102 and 118 Hz. Driving the saw three times over into tanh
        // flattens its peaks for a harsher buzz and keeps the result within -1 and 1.
        double buzz = std::tanh(3 * hum.Saw(110 + 8 * std::sin(kTau * 7 * t)));
        double spark = high.High(noise.Next()) * crackle;
        out[i] = static_cast<float>(Window(t, 0.9, 0.03) * (0.35 * buzz + 0.9 * spark));
    }
    Normalize(out, 0.6f);
    FadeEnds(out, 5);
    return out;
}

Buffer ElectricSpeed() {
    // A rising electric whoosh for a speed flash.
    Buffer out(static_cast<size_t>(Frames(0.7)));
    Oscillator o;
    Noise noise(19);
    BandPass band;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // Exponential, so the pitch climbs by equal musical steps in equal times: 180 Hz at the
        // start, about 624 Hz halfway and 2160 Hz at 0.7 s. The noise band below follows at three
        // times this value.
        double hz = 180 * std::pow(12.0, t / 0.7);
        double zap = std::tanh(2.5 * o.Saw(hz));
        double swish = band.Process(noise.Next(), hz * 3, 2);
        out[i] = static_cast<float>(Window(t, 0.7, 0.08) * (0.4 * zap + 0.8 * swish));
    }
    Normalize(out, 0.6f);
    FadeEnds(out, 6);
    return out;
}

Buffer Fart() {
    // A wobbly low buzz with a breathy edge.
    Buffer out(static_cast<size_t>(Frames(0.75)));
    Oscillator o;
    Noise noise(37);
    OnePole low, breath;
    low.SetCutoff(700);
    breath.SetCutoff(900);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // The middle pitch sinks from 85 to 70 Hz with a swing of 25 either way, so the lowest
        // value stays near 45 Hz and the frequency never turns negative.
        double hz = 85 + 25 * std::sin(kTau * 11 * t) - 20 * t;
        // tanh makes the saw nearly square, and the low-pass then takes off the sharp edges that
        // this adds.
        double buzz = low.Low(static_cast<float>(std::tanh(4 * o.Saw(hz))));
        double air = breath.Low(noise.Next()) * 0.5;
        out[i] = static_cast<float>(Window(t, 0.75, 0.05) * (buzz + air));
    }
    Normalize(out, 0.45f);  // dense: as loud as the others at a lower peak
    FadeEnds(out, 8);
    return out;
}

Buffer Freeze() {
    // Ice forming: glassy high partials sparkling over a cold hiss.
    Buffer out(static_cast<size_t>(Frames(1.3)), 0.0f);
    Noise noise(43), pick(47);
    OnePole hiss;
    hiss.SetCutoff(5000);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        out[i] = static_cast<float>(0.12 * Window(t, 1.3, 0.3) * hiss.High(noise.Next()));
    }
    // The latest start is 0.05 * 13 + 0.1 = 0.75 s, so a 0.5 s partial ends by 1.25 s. The bounds
    // check in the inner loop starts to matter once the count or the spacing grows.
    for (int k = 0; k < 14; ++k) {
        Oscillator o;
        // Anywhere within one octave, not rounded to semitones. Pitch and start draw from the same
        // generator, so swapping these two lines changes the sound.
        double hz = NoteHz(88 + 12 * pick.Uniform());
        int at = Frames(0.05 * k + 0.1 * pick.Uniform());
        for (int i = 0; i < Frames(0.5) && at + i < static_cast<int>(out.size()); ++i) {
            double t = Seconds(i);
            out[static_cast<size_t>(at + i)] +=
                static_cast<float>(0.18 * AttackDecay(t, 0.003, 0.12) * o.Sine(hz));
        }
    }
    Normalize(out, 0.6f);
    FadeEnds(out, 10);
    return out;
}

Buffer LavaExplosion() {
    // A deep boom: a falling sub thump under a rumbling noise burst.
    Buffer out(static_cast<size_t>(Frames(1.4)));
    Oscillator o;
    Noise noise(53);
    OnePole rumble;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // Set anew for each sample: the filter closes from 4250 Hz toward 250 Hz and is near 1720
        // Hz after 0.2 s, which turns the blast into a rumble.
        rumble.SetCutoff(250 + 4000 * std::exp(-t / 0.2));
        // The pitch drops from 128 Hz toward 38 Hz and is near 71 Hz after 0.06 s. No Window
        // closes this sound, so FadeEnds has to bring the remaining tail to silence.
        double thump = AttackDecay(t, 0.004, 0.25) * o.Sine(38 + 90 * std::exp(-t / 0.06));
        double roar = AttackDecay(t, 0.006, 0.35) * rumble.Low(noise.Next());
        out[i] = static_cast<float>(thump + 2.5 * roar);
    }
    Normalize(out, 0.75f);
    FadeEnds(out, 10);
    return out;
}

Buffer OnFire() {
    // A flame catching: a whoosh, then a crackling bed.
    Buffer out(static_cast<size_t>(Frames(1.6)));
    Noise noise(59), pick(61);
    OnePole body, whoosh, snap;
    body.SetCutoff(900);
    whoosh.SetCutoff(400);
    snap.SetCutoff(3500);  // crackles, not hiss
    double pop = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // The filter opens and closes with a swell much like the one that drives the whoosh's
        // loudness, so it is brightest about when it is loudest.
        whoosh.SetCutoff(300 + 2500 * AttackDecay(t, 0.15, 0.3));
        // Each crackle gets a random height from 0.6 to 1. The second draw happens only when one
        // fires, so a change to the threshold also shifts the later crackles.
        if (pick.Uniform() < 0.0009) pop = 0.6 + 0.4 * pick.Uniform();
        pop *= 0.992;
        // One noise sample feeds all three filters, so bed, whoosh and crackle are different
        // colorings of the same hiss.
        float n = noise.Next();
        double bed = 0.6 * body.Low(n) + 0.5 * AttackDecay(t, 0.15, 0.35) * whoosh.Low(n);
        out[i] = static_cast<float>(Window(t, 1.6, 0.1) * (bed + 1.5 * pop * snap.Low(n)));
    }
    Normalize(out, 0.6f);
    FadeEnds(out, 10);
    return out;
}

Buffer Transform() {
    // A magic change: an upward sweep crowned by a sparkling arpeggio.
    Buffer out(static_cast<size_t>(Frames(1.1)), 0.0f);
    Oscillator sweep;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // Rises from 300 to 1800 Hz at 0.7 s. The loop goes on to 1.1 s, so the sweep relies on
        // Window giving zero once its 0.75 s are over.
        double hz = 300 * std::pow(6.0, t / 0.7);
        out[i] = static_cast<float>(0.3 * Window(t, 0.75, 0.1) * sweep.Triangle(hz));
    }
    const double notes[] = {79, 84, 88, 91, 96};
    for (int k = 0; k < 5; ++k) {
        Oscillator o;
        int at = Frames(0.45 + 0.07 * k);
        // The notes start 0.07 s apart and overlap. The last one starts at 0.73 s and would run to
        // 1.18 s, so the bounds check cuts it at the buffer's end.
        for (int i = 0; i < Frames(0.45) && at + i < static_cast<int>(out.size()); ++i) {
            double t = Seconds(i);
            out[static_cast<size_t>(at + i)] +=
                static_cast<float>(0.25 * AttackDecay(t, 0.003, 0.12) * o.Sine(NoteHz(notes[k])));
        }
    }
    Normalize(out, 0.6f);
    FadeEnds(out, 10);
    return out;
}

Buffer Vomit() {
    // A retch: a gurgling low voice through a wobbling filter.
    Buffer out(static_cast<size_t>(Frames(1.1)));
    Voice v;
    Noise noise(67);
    OnePole gurgle;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // The cutoff swings between 50 and 650 Hz. Its 13 Hz rate differs from the 17 Hz of the
        // level below, which keeps the gurgle from settling into one steady pulse.
        gurgle.SetCutoff(350 + 300 * std::sin(kTau * 13 * t));
        double voice = v.Next(140 - 40 * t, 0.06, 500, 900);
        double wet = gurgle.Low(noise.Next()) * (0.6 + 0.4 * std::sin(kTau * 17 * t));
        out[i] = static_cast<float>(Window(t, 1.1, 0.08) * (0.7 * voice + 0.9 * wet));
    }
    Normalize(out, 0.6f);
    FadeEnds(out, 10);
    return out;
}

Buffer ZombieTransform() {
    // A low rising groan.
    Buffer out(static_cast<size_t>(Frames(1.5)));
    Voice v;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        double hz = 75 + 30 * t;
        double env = Window(t, 1.5, 0.25) * (0.75 + 0.25 * std::sin(kTau * 3 * t));
        // The first formant climbs from 450 to 675 Hz while the second stays at 800, so the vowel
        // opens as the pitch rises from 75 to 120 Hz.
        out[i] = static_cast<float>(env * v.Next(hz, 0.05, 450 + 150 * t, 800));
    }
    Normalize(out, 0.65f);
    FadeEnds(out, 10);
    return out;
}

}  // namespace content::synth
