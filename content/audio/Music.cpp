/*
 * Renders an eight-bar song into one buffer that repeats without a seam. MusicHome walks the note
 * table bar by bar, gets each pitched note from a cache that synthesizes it on first use, and
 * mixes it in at a frame offset with AddWrapped. Tails that pass the end land at the start, so the
 * buffer must have its full length before anything is added. Normalize comes last, which makes the
 * mix levels matter only relative to each other, and no fade follows because it would leave a dip
 * at the loop point.
 */
#include "content/audio/Recipes.h"

#include <array>
#include <map>
#include <utility>

namespace content::synth {

namespace {

constexpr double kBeat = 0.5;  // 120 beats per minute
constexpr int kBars = 8;
constexpr int kRest = -1;

// A mallet note: a sine with a soft octave partial, fading like a struck bar.
Buffer Mallet(double midi, double seconds, double decay) {
    Buffer out(static_cast<size_t>(Frames(seconds)));
    Oscillator a, b;
    double hz = NoteHz(midi);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        // The window's short closing ramp brings the note to silence at its cut length, so it can
        // be mixed in anywhere without a click.
        double env = AttackDecay(t, 0.004, decay) * Window(t, seconds, 0.01);
        // The upper partial lies at four times the pitch, two octaves up. Its own decay leaves
        // about 37 % after 0.05 s, so only the strike is bright.
        out[i] =
            static_cast<float>(env * (a.Sine(hz) + 0.25 * b.Sine(hz * 4) * std::exp(-t / 0.05)));
    }
    return out;
}

// A round electric-piano chord tone.
Buffer Keys(double midi, double seconds) {
    Buffer out(static_cast<size_t>(Frames(seconds)));
    Oscillator a, b;
    double hz = NoteHz(midi);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        double env = AttackDecay(t, 0.01, 0.35) * Window(t, seconds, 0.02);
        out[i] = static_cast<float>(env * (a.Sine(hz) + 0.3 * b.Sine(hz * 2)));
    }
    return out;
}

// Built like Keys with a slower decay and a weaker octave. The cache asks for two beats, 1 s, so
// the two bass notes of a bar follow each other without a gap.
Buffer Bass(double midi, double seconds) {
    Buffer out(static_cast<size_t>(Frames(seconds)));
    Oscillator a, b;
    double hz = NoteHz(midi);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        double env = AttackDecay(t, 0.008, 0.5) * Window(t, seconds, 0.03);
        out[i] = static_cast<float>(env * (a.Sine(hz) + 0.2 * b.Sine(hz * 2)));
    }
    return out;
}

// The pitch falls from 128 Hz toward 48 Hz and is near 77 Hz after 0.03 s; that quick drop makes
// the thump.
Buffer Kick() {
    Buffer out(static_cast<size_t>(Frames(0.25)));
    Oscillator o;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        out[i] =
            static_cast<float>(AttackDecay(t, 0.002, 0.07) * o.Sine(48 + 80 * std::exp(-t / 0.03)));
    }
    return out;
}

Buffer Shaker(uint32_t seed, float level) {
    Buffer out(static_cast<size_t>(Frames(0.06)));
    Noise noise(seed);
    OnePole high;
    high.SetCutoff(6000);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(static_cast<int>(i));
        out[i] = static_cast<float>(level * AttackDecay(t, 0.004, 0.015) * Window(t, 0.06, 0.005) *
                                    high.High(noise.Next()));
    }
    return out;
}

// One bar of four beats. Melody entry e sounds e half beats into the bar, and the array sizes must
// match the loops in MusicHome.
struct Bar {
    std::array<int, 3> chord;   // MIDI notes, octave 4
    int bass;                   // MIDI note, octave 2
    std::array<int, 8> melody;  // eighth notes, octave 5; kRest lets the last one ring
};

// C | G | Am | F | C | G | F | G, back to C at the loop.
constexpr std::array<Bar, kBars> kSong{{
    {{60, 64, 67}, 36, {76, kRest, 79, kRest, 81, 79, 76, kRest}},
    {{59, 62, 67}, 43, {74, kRest, 71, 74, 79, kRest, 74, kRest}},
    {{60, 64, 69}, 45, {72, kRest, 76, kRest, 81, kRest, 79, 76}},
    {{60, 65, 69}, 41, {77, kRest, 76, kRest, 74, kRest, 72, kRest}},
    {{60, 64, 67}, 36, {76, 79, 84, kRest, 83, kRest, 79, kRest}},
    {{59, 62, 67}, 43, {79, kRest, 74, kRest, 71, kRest, 74, 76}},
    {{60, 65, 69}, 41, {77, kRest, 81, kRest, 79, kRest, 77, 76}},
    {{59, 62, 67}, 43, {74, kRest, 79, kRest, 74, kRest, 71, kRest}},
}};

// Notes repeat through the song: each sounding note is made once.
enum class Track { Melody, Echo, Chord, Bass };

// The key pairs pitch with track because one pitch sounds different on each: 76 lasts 0.9 s as
// Melody and 0.6 s as Echo.
class NoteCache {
public:
    // The returned reference stays valid while the cache lives, since std::map does not move its
    // elements when others are inserted.
    const Buffer& Get(int midi, Track kind) {
        auto key = std::make_pair(midi, kind);
        auto found = notes_.find(key);
        if (found != notes_.end()) return found->second;
        // The last branch takes whatever is not named before it, so a new Track value would sound
        // as Bass until it gets a case here.
        Buffer made = kind == Track::Melody  ? Mallet(midi, 0.9, 0.28)
                      : kind == Track::Echo  ? Mallet(midi, 0.6, 0.2)
                      : kind == Track::Chord ? Keys(midi, kBeat * 0.9)
                                             : Bass(midi, kBeat * 2);
        return notes_.emplace(key, std::move(made)).first->second;
    }

private:
    std::map<std::pair<int, Track>, Buffer> notes_;
};

}  // namespace

Buffer MusicHome() {
    NoteCache cache;
    const int beat = Frames(kBeat);
    const int eighth = beat / 2;
    // Exactly 8 bars of 4 beats at 0.5 s, 16 s in all. Extra frames here would be heard as a pause
    // at the loop.
    Buffer out(static_cast<size_t>(beat * 4 * kBars), 0.0f);
    const Buffer kick = Kick();
    for (int b = 0; b < kBars; ++b) {
        const Bar& bar = kSong[static_cast<size_t>(b)];
        const int start = b * beat * 4;
        // Every note is added with its tail wrapped, so the end flows into the start.
        for (int half = 0; half < 2; ++half) {
            // The second half of the bar plays seven semitones higher, a fifth: 36 and then 43 in
            // the first bar.
            AddWrapped(out, cache.Get(bar.bass + (half == 1 ? 7 : 0), Track::Bass),
                       start + half * beat * 2, 0.32f);
            AddWrapped(out, kick, start + half * beat * 2, 0.22f);
        }
        for (int q = 0; q < 4; ++q) {
            // Chords on the off-beats give the light bounce.
            for (int note : bar.chord)
                AddWrapped(out, cache.Get(note, Track::Chord), start + q * beat + eighth, 0.07f);
        }
        for (int e = 0; e < 8; ++e) {
            // The first argument runs from 1 to 64 over the song, so each hit gets its own noise.
            // Odd eighths, the off-beats, are the louder ones.
            AddWrapped(out,
                       Shaker(static_cast<uint32_t>(b * 8 + e + 1), e % 2 == 1 ? 0.07f : 0.04f),
                       start + e * eighth);
            int note = bar.melody[static_cast<size_t>(e)];
            // A rest skips both the note and its echo. The shaker is added before this test, so it
            // keeps going through rests.
            if (note == kRest) continue;
            // The last note starts at 15.5 s and lasts 0.9 s, so its final 0.4 s sound over the
            // start of the loop. Its echo begins at 16.25 s, which wraps to 0.25 s.
            AddWrapped(out, cache.Get(note, Track::Melody), start + e * eighth, 0.24f);
            // A quiet echo a dotted eighth later widens the melody.
            AddWrapped(out, cache.Get(note, Track::Echo), start + e * eighth + eighth * 3, 0.06f);
        }
    }
    Normalize(out, 0.55f);
    return out;
}

}  // namespace content::synth
