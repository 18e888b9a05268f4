/*
 * Composes a seamless music loop from a Track. Composer works out chords and melody as MIDI notes
 * and beats; ComposeMusic converts them to hertz and seconds and renders them into two buffers,
 * `bed` for pads, bass and drums and `lead` for arpeggio and melody. Both buffers run past the
 * loop end, so ringing notes are first folded back to the start, then the lead gets an echo that
 * wraps around the seam, and last the two are summed. Random choices come from generators seeded
 * by the track, so a given Track repeats its result.
 */
#include "Music.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Room for notes and echoes that ring past the loop end before they are folded back.
constexpr double kTailSeconds = 3.0;

// Semitone offsets of the seven scale steps; the minor one is the natural minor. scaleNote()
// indexes these with 0 to 6.
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 5> kMajorPentatonic = {0, 2, 4, 7, 9};
constexpr std::array<int, 5> kMinorPentatonic = {0, 3, 5, 7, 10};

// How one note sounds: a linear rise, an exponential fall and a linear fade at its end, on a
// sine with a little second and third harmonic.
struct Voice {
    // Times are in seconds. `decay` is a time constant: after that long the level has fallen to
    // about 37 percent. `second` and `third` are the weights of the harmonics relative to the
    // fundamental.
    double attack = 0.005;
    double decay = 0.5;
    double release = 0.05;
    double second = 0.0;
    double third = 0.0;
};

// The oscillator turns a (cos, sin) pair by a fixed angle each sample: far cheaper than calling
// sin(), which matters because the debug build runs this too.
void addNote(std::vector<float>& out, double startSec, double lengthSec, double hz, double gain,
             const Voice& v, int rate) {
    // Notes at or above a quarter of the sample rate are dropped altogether.
    if (hz * 2.0 >= rate * 0.5) return;
    const std::size_t first = static_cast<std::size_t>(startSec * rate + 0.5);
    // The release comes on top of the note's length, so a note rings on into the next one by that
    // much.
    std::size_t count = static_cast<std::size_t>((lengthSec + v.release) * rate);
    if (first >= out.size()) return;
    // A note that would pass the buffer end is shortened, and since the closing fade counts back
    // from `count`, it still fades out.
    count = std::min(count, out.size() - first);
    const std::size_t attack = std::max<std::size_t>(1, static_cast<std::size_t>(v.attack * rate));
    const std::size_t release = std::max<std::size_t>(1, static_cast<std::size_t>(v.release * rate));
    // Multiplying by this once per sample gives the exponential fall; a decay of 0 keeps the level
    // constant.
    const double fall = v.decay > 0.0 ? std::exp(-1.0 / (v.decay * rate)) : 1.0;
    const double w = kTwoPi * hz / rate;
    const double cw = std::cos(w);
    const double sw = std::sin(w);
    // A harmonic that would come close to half the sample rate is muted, as it would otherwise
    // fold back as a false lower tone.
    const double h2 = hz * 2.0 < rate * 0.45 ? v.second : 0.0;
    const double h3 = hz * 3.0 < rate * 0.45 ? v.third : 0.0;
    double c = 1.0;
    double s = 0.0;
    double level = gain;
    float* dst = out.data() + first;
    for (std::size_t i = 0; i < count; ++i) {
        double env = level;
        // The fall begins after the rise is complete, so the note reaches its full gain first.
        if (i < attack) {
            env *= static_cast<double>(i) / static_cast<double>(attack);
        } else {
            level *= fall;
        }
        const std::size_t left = count - i;
        if (left < release) env *= static_cast<double>(left) / static_cast<double>(release);
        // Both harmonics come from the current pair without another oscillator: sin 2x = 2 sin x
        // cos x and sin 3x = 3 sin x - 4 sin^3 x.
        const double value = s + h2 * 2.0 * s * c + h3 * s * (3.0 - 4.0 * s * s);
        dst[i] += static_cast<float>(value * env);
        const double nc = c * cw - s * sw;
        s = s * cw + c * sw;
        c = nc;
        // Rounding slowly changes the length of the (cos, sin) pair, and with it the volume, so it
        // is pulled back to 1 every 1024 samples.
        if ((i & 1023u) == 1023u) {
            const double norm = 1.0 / std::sqrt(c * c + s * s);
            c *= norm;
            s *= norm;
        }
    }
}

// A sine whose pitch falls from 118 towards 48 Hz with a time constant of 30 ms. The phase is
// summed sample by sample because the frequency keeps changing; computing it from the time alone
// would bend the pitch wrongly.
void addKick(std::vector<float>& out, double startSec, double gain, int rate) {
    const std::size_t first = static_cast<std::size_t>(startSec * rate + 0.5);
    const std::size_t count =
        std::min(static_cast<std::size_t>(0.3 * rate), out.size() - std::min(first, out.size()));
    double phase = 0.0;
    double level = gain;
    const double fall = std::exp(-1.0 / (0.09 * rate));
    float* dst = out.data() + first;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = 48.0 + 70.0 * std::exp(-t / 0.03);
        phase += kTwoPi * hz / rate;
        // Short ramps, 40 samples in and 64 out, avoid a click at the start and where the hit is
        // cut at 0.3 s.
        const double fade = count - i < 64 ? static_cast<double>(count - i) / 64.0 : 1.0;
        const double attack = i < 40 ? static_cast<double>(i) / 40.0 : 1.0;
        dst[i] += static_cast<float>(std::sin(phase) * level * fade * attack);
        level *= fall;
    }
}

// Filtered noise hit: `low` and `high` are one-pole cutoffs, `decay` the fall time constant.
void addNoiseHit(std::vector<float>& out, double startSec, double gain, double decay, double low, double high,
                 double attackSec, Noise& noise, int rate) {
    // The hit lasts six time constants, by which point the level is down to about 0.25 percent.
    // `noise` is shared by all hits and advances with each sample, so adding, removing or
    // lengthening one hit changes the noise of those after it.
    const std::size_t first = static_cast<std::size_t>(startSec * rate + 0.5);
    const std::size_t count =
        std::min(static_cast<std::size_t>(decay * 6.0 * rate), out.size() - std::min(first, out.size()));
    const double lowCoef = 1.0 - std::exp(-kTwoPi * low / rate);
    const double highCoef = 1.0 - std::exp(-kTwoPi * high / rate);
    const double fall = std::exp(-1.0 / (decay * rate));
    const std::size_t attack = std::max<std::size_t>(1, static_cast<std::size_t>(attackSec * rate));
    double lp = 0.0;
    double hpState = 0.0;
    double level = gain;
    float* dst = out.data() + first;
    for (std::size_t i = 0; i < count; ++i) {
        // A low-pass followed by subtracting a slower low-pass of the same signal leaves the band
        // between `high` and `low`; `high` is therefore the lower edge.
        lp += lowCoef * (noise.next() - lp);
        hpState += highCoef * (lp - hpState);
        double env = level;
        if (i < attack) {
            env *= static_cast<double>(i) / static_cast<double>(attack);
        } else {
            level *= fall;
        }
        const double fade = count - i < 64 ? static_cast<double>(count - i) / 64.0 : 1.0;
        dst[i] += static_cast<float>((lp - hpState) * env * fade);
    }
}

// Folds everything past the loop end back onto its start.
void fold(std::vector<float>& buf, std::size_t loop) {
    // Makes a single pass, so the tail must not be longer than the loop itself. Adding rather than
    // overwriting lets a late note ring over the opening bar, as it would when the loop repeats.
    float* d = buf.data();
    for (std::size_t i = loop, n = buf.size(); i < n; ++i) d[i - loop] += d[i];
    buf.resize(loop);
}

// A feedback echo run around the loop twice, so that its state at the seam is the steady one.
void circularEcho(std::vector<float>& bus, std::size_t delay, double feedback, double mix) {
    const std::size_t n = bus.size();
    // A delay of zero or of a whole loop or more leaves the bus without echo.
    if (delay == 0 || delay >= n) return;
    std::vector<float> line(n, 0.0f);
    float* l = line.data();
    float* b = bus.data();
    const auto fb = static_cast<float>(feedback);
    // The first pass starts from an empty line; the second reads at its start what the first left
    // at its end. The bus stays unchanged until both are done, so the input isn't echoed twice.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < delay; ++i) l[i] = b[i + n - delay] + fb * l[i + n - delay];
        for (std::size_t i = delay; i < n; ++i) l[i] = b[i - delay] + fb * l[i - delay];
    }
    const auto wet = static_cast<float>(mix);
    for (std::size_t i = 0; i < n; ++i) b[i] += wet * l[i];
}

// `beat` counts from the start of the loop and `length` is in beats too, so the notes don't depend
// on the tempo.
struct Note {
    double beat;
    double length;
    int midi;
};

// Turns the track's key and progression into chords and a seeded melody. It keeps a reference, so
// the Track must outlive it.
class Composer {
  public:
    explicit Composer(const Track& t) : track_(t) {}

    int scaleNote(int degree) const {
        const auto& scale = track_.minor ? kMinor : kMajor;
        // Rounds the octave down for negative degrees as well, which keeps the index within 0 to
        // 6. Degree 8 on tonic 48 in major gives octave 1, index 1 and note 62; degree -1 gives
        // octave -1, index 6 and note 47.
        const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        const int index = degree - octave * 7;
        return track_.tonic + 12 * octave + scale[static_cast<std::size_t>(index)];
    }

    // Pitch classes of the bar's triad.
    std::array<int, 3> chordClasses(int bar) const {
        // The progression repeats when the bars outnumber its entries, and it must not be empty.
        // For {0, 4, 5, 3} on tonic 48, bar 5 takes degree 4, whose triad 55, 59, 62 becomes the
        // classes 7, 11, 2.
        const int degree = track_.progression[static_cast<std::size_t>(bar) % track_.progression.size()];
        return {scaleNote(degree) % 12, scaleNote(degree + 2) % 12, scaleNote(degree + 4) % 12};
    }

    int chordRoot(int bar) const {
        const int degree = track_.progression[static_cast<std::size_t>(bar) % track_.progression.size()];
        return scaleNote(degree) % 12;
    }

    // The melody's notes: the pentatonic scale of the key across two octaves.
    std::vector<int> melodyScale() const {
        const auto& penta = track_.minor ? kMinorPentatonic : kMajorPentatonic;
        // From the tonic between D4 and C#5 up about an octave and a half: high enough to sing over
        // the pads, low enough to stay soft.
        std::vector<int> notes;
        // The second modulo makes the remainder positive for tonics below 62: tonic 48 gives -2,
        // then 10, and so base 72.
        const int base = 62 + ((track_.tonic - 62) % 12 + 12) % 12;
        for (int octave = 0; octave < 2; ++octave)
            for (int step : penta) notes.push_back(base + 12 * octave + step);
        // Drops the tenth note; the top one left is 19 semitones above the base in both scales.
        notes.resize(9);
        return notes;
    }

    // One four-bar phrase starting at `bar`; the last bar lands on a long chord tone.
    std::vector<Note> phrase(int bar, std::uint32_t seed) {
        // One row is a bar of eight eighth notes, with 1 where a note may start.
        static constexpr std::array<std::array<int, 8>, 6> kRhythms = {{{1, 0, 1, 0, 1, 0, 0, 0},
                                                                        {1, 0, 0, 1, 0, 0, 1, 0},
                                                                        {1, 0, 1, 1, 1, 0, 0, 0},
                                                                        {1, 0, 0, 0, 1, 0, 1, 0},
                                                                        {0, 0, 1, 0, 1, 0, 1, 1},
                                                                        {1, 0, 0, 0, 0, 0, 1, 0}}};
        Noise r(seed);
        const auto scale = melodyScale();
        // Starts in the middle of the nine notes, leaving room to move both ways.
        int index = 4;
        std::vector<Note> notes;
        for (int b = 0; b < 4; ++b) {
            const bool last = b == 3;
            const auto& rhythm = last ? kRhythms[0] : kRhythms[static_cast<std::size_t>(r.below(6))];
            std::vector<int> onsets;
            for (int e = 0; e < 8; ++e)
                if (rhythm[static_cast<std::size_t>(e)]) onsets.push_back(e);
            // The closing bar has a one-beat note and then a two-beat note, which leaves its
            // fourth beat silent before the next phrase.
            if (last) onsets = {0, 2};
            for (std::size_t k = 0; k < onsets.size(); ++k) {
                const int e = onsets[k];
                // A density of 0.7 keeps roughly 70 percent of the onsets away from the bar's
                // start. A dropped onset leaves a rest, because lengths are taken from the full
                // onset list. The generator is consulted just for the onsets that can be dropped.
                if (!last && e != 0 && (r.next() * 0.5 + 0.5) > track_.melodyDensity) continue;
                // The line wanders by at most two scale steps at a time, before any snap to the
                // chord.
                index += r.below(5) - 2;
                index = std::clamp(index, 0, static_cast<int>(scale.size()) - 1);
                // Downbeats and the closing bar are moved to a chord tone, and the walk goes on
                // from the moved position.
                if (e == 0 || last) index = nearestChordTone(scale, index, bar + b);
                const int nextOnset = k + 1 < onsets.size() ? onsets[k + 1] : 8;
                double length = (nextOnset - e) * 0.5;
                if (last && k + 1 == onsets.size()) length = 2.0;
                notes.push_back({(bar + b) * 4.0 + e * 0.5, length, scale[static_cast<std::size_t>(index)]});
            }
        }
        return notes;
    }

    std::vector<Note> melody() {
        // Bars beyond the last full group of four get no melody.
        const int phrases = track_.bars / 4;
        // The A phrases reuse one seed and so return with the same rhythm and steps; B has a seed
        // of its own.
        const std::uint32_t a = track_.seed * 7919u + 1u;
        const std::uint32_t b = track_.seed * 104729u + 3u;
        std::vector<Note> all;
        for (int p = 0; p < phrases; ++p) {
            // A A' B A for four phrases, A B A' for three: familiar without being a drone.
            const bool isB = phrases >= 4 ? p == 2 : p == 1;
            const bool variant = (phrases >= 4 && p == 1) || (phrases < 4 && p == 2);
            auto notes = phrase(p * 4, isB ? b : a);
            if (variant) {
                // The variation keeps the first two bars and takes the last two from another seed.
                // For p = 1 the phrase covers beats 16 to 32 and the swap starts at beat 24.
                auto tail = phrase(p * 4, a + 17u);
                std::erase_if(notes, [&](const Note& n) { return n.beat >= (p * 4 + 2) * 4.0; });
                for (const auto& n : tail)
                    if (n.beat >= (p * 4 + 2) * 4.0) notes.push_back(n);
            }
            all.insert(all.end(), notes.begin(), notes.end());
        }
        return all;
    }

  private:
    // Searches outward from `index` and tries the lower neighbour first, so a tie goes down. With
    // a scale from 72 in C major, index 4 is an A; over a G chord it moves to index 3, the G.
    int nearestChordTone(const std::vector<int>& scale, int index, int bar) const {
        const auto chord = chordClasses(bar);
        for (int d = 0; d < static_cast<int>(scale.size()); ++d) {
            for (int sign : {0, -1, 1}) {
                const int i = index + sign * d;
                if (i < 0 || i >= static_cast<int>(scale.size())) continue;
                const int pc = scale[static_cast<std::size_t>(i)] % 12;
                if (pc == chord[0] || pc == chord[1] || pc == chord[2]) return i;
            }
        }
        return index;
    }

    const Track& track_;
};

// Places a pitch class in the octave that starts at `low`.
int inRange(int pitchClass, int low) {
    // Pitch class 0 with `low` 55 gives 60; the result lies within `low` to `low` + 11.
    return low + ((pitchClass - low) % 12 + 12) % 12;
}

}  // namespace

// Counts four beats to a bar, as the rest of the composing code does.
double LoopSeconds(const Track& track) {
    return track.bars * 4.0 * 60.0 / track.bpm;
}

Wave ComposeMusic(const Track& track) {
    const int rate = kMusicRate;
    const double beat = 60.0 / track.bpm;
    const std::size_t loop = static_cast<std::size_t>(std::llround(LoopSeconds(track) * rate));
    const std::size_t total = loop + static_cast<std::size_t>(kTailSeconds * rate);
    std::vector<float> bed(total, 0.0f);
    std::vector<float> lead(total, 0.0f);
    Composer composer(track);
    // The drums have their own generator, so the melody doesn't change when the drum pattern does.
    Noise noise(track.seed * 2654435761u + 5u);

    // The values follow the field order of Voice: attack, decay, release, second, third. The pad's
    // 0.9 s release lets one bar's chord overlap the slow rise of the next.
    const Voice pad{0.45, 5.0, 0.9, 0.12, 0.0};
    const Voice bass{0.008, 0.45, 0.08, 0.3, 0.08};
    const Voice bell{0.004, 0.45, 0.12, 0.18, 0.05};
    const Voice pluck{0.003, 0.16, 0.05, 0.1, 0.0};
    const bool driving = track.drums == Drums::Driving;

    for (int bar = 0; bar < track.bars; ++bar) {
        const double t0 = bar * 4.0 * beat;
        const auto chord = composer.chordClasses(bar);
        // Placing the chord notes within 55 to 66 keeps the pads in one register whatever the
        // chord. The second copy is about 6 cents sharp, and the slow beating between the two
        // thickens the sound.
        for (int pc : chord) {
            const double hz = MidiToHz(inRange(pc, 55));
            addNote(bed, t0, 4.0 * beat, hz, 0.075, pad, rate);
            addNote(bed, t0, 4.0 * beat, hz * 1.0035, 0.05, pad, rate);
        }
        const double root = MidiToHz(inRange(composer.chordRoot(bar), 36));
        if (driving) {
            // Eighth notes on the root, with every fourth one raised to the fifth by the factor
            // 1.5.
            for (int e = 0; e < 8; ++e)
                addNote(bed, t0 + e * 0.5 * beat, 0.4 * beat, e % 4 == 3 ? root * 1.5 : root, 0.17, bass,
                        rate);
        } else if (track.drums == Drums::Steady) {
            for (double b : {0.0, 1.5, 2.0, 3.0})
                addNote(bed, t0 + b * beat, 0.9 * beat, root, 0.2, bass, rate);
        } else {
            addNote(bed, t0, 1.9 * beat, root, 0.22, bass, rate);
            // In odd bars the second half moves up to the fifth, so the bass line alternates over
            // two bars.
            addNote(bed, t0 + 2.0 * beat, 1.9 * beat, root * (bar % 2 ? 1.5 : 1.0), 0.2, bass, rate);
        }
        if (track.arpeggio) {
            static constexpr std::array<int, 8> kOrder = {0, 1, 2, 1, 0, 2, 1, 2};
            for (int e = 0; e < 8; ++e) {
                const int pc = chord[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(e)])];
                // The last two eighths jump up an octave, which lifts the figure into the next
                // bar.
                const int midi = inRange(pc, 67) + (e >= 6 ? 12 : 0);
                addNote(lead, t0 + e * 0.5 * beat, 0.45 * beat, MidiToHz(midi), 0.05, pluck, rate);
            }
        }
        for (int b = 0; b < 4; ++b) {
            const double tb = t0 + b * beat;
            switch (track.drums) {
                case Drums::None:
                    break;
                case Drums::Shaker:
                    addNoiseHit(bed, tb + 0.5 * beat, 0.05, 0.03, 9000, 4000, 0.01, noise, rate);
                    break;
                case Drums::Light:
                    if (b % 2 == 0) addKick(bed, tb, 0.35, rate);
                    addNoiseHit(bed, tb + 0.5 * beat, 0.06, 0.025, 10000, 5000, 0.002, noise, rate);
                    break;
                case Drums::Steady:
                    if (b % 2 == 0) addKick(bed, tb, 0.38, rate);
                    // Beats 2 and 4 get a longer, lower noise hit, in answer to the kicks on beats
                    // 1 and 3.
                    if (b % 2 == 1) addNoiseHit(bed, tb, 0.12, 0.07, 4500, 900, 0.002, noise, rate);
                    addNoiseHit(bed, tb, 0.04, 0.02, 10000, 5000, 0.002, noise, rate);
                    addNoiseHit(bed, tb + 0.5 * beat, 0.06, 0.025, 10000, 5000, 0.002, noise, rate);
                    break;
                case Drums::Driving:
                    addKick(bed, tb, 0.4, rate);
                    if (b % 2 == 1) addNoiseHit(bed, tb, 0.1, 0.07, 5000, 900, 0.002, noise, rate);
                    // An extra, softer kick half a beat before the bar line pushes into the next
                    // bar.
                    if (b == 3) addKick(bed, tb + 0.5 * beat, 0.25, rate);
                    for (int q = 0; q < 4; ++q)
                        addNoiseHit(bed, tb + q * 0.25 * beat, q % 2 ? 0.03 : 0.05, 0.018, 10000, 5500, 0.002,
                                    noise, rate);
                    break;
            }
        }
    }

    for (const Note& n : composer.melody()) {
        addNote(lead, n.beat * beat, n.length * beat, MidiToHz(n.midi), 0.16, bell, rate);
    }

    // Folding must come before the echo, which treats the buffer as a circle of exactly one loop;
    // otherwise the tail would count as part of the loop.
    fold(bed, loop);
    fold(lead, loop);
    // The delay is three quarters of a beat, a dotted eighth, so the repeats fall between the
    // melody's eighth notes. The bed stays dry.
    circularEcho(lead, static_cast<std::size_t>(0.75 * beat * rate), 0.35, 0.35);

    Wave w;
    w.rate = rate;
    w.data.resize(loop);
    const float* a = bed.data();
    const float* b = lead.data();
    float* out = w.data.data();
    for (std::size_t i = 0; i < loop; ++i) out[i] = a[i] + b[i];
    return w;
}

}  // namespace soundgen
