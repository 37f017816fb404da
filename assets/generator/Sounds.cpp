/*
 * Renders every sound cue by placing Synth notes at start times in seconds, then has finish scale
 * the result to kPeakDb. The length given to Synth bounds the cue: what runs past the end is
 * dropped in a one-shot buffer and wraps to the start in the looped one used by splashLoop. write
 * renders the cues one after another and passes each to WavWriter under a fixed file name; nothing
 * is kept between them.
 */
#include "Sounds.h"

#include "Synth.h"
#include "WavWriter.h"

namespace gen {
namespace {

constexpr double F2 = 87.31, G2 = 98.00, A2 = 110.00, C3 = 130.81, E3 = 164.81, F3 = 174.61, G3 = 196.00;
constexpr double A3 = 220.00, B3 = 246.94, C4 = 261.63, D4 = 293.66, E4 = 329.63, G4 = 392.00;
// C5 to C6 repeat the values of Sounds::kPadHz, so start, reset and close sound at the pads' own
// pitches; change both together.
constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50;
constexpr double kFade = 4; // ms

} // namespace

// pad indexes kPadHz unchecked and must be 0 to 3.
std::vector<double> Sounds::padTone(int pad) {
    Synth s(0.35, false);
    s.bell(0, kPadHz[pad], 0.35, 1.0);
    s.bell(0, kPadHz[pad] / 2, 0.35, 0.25); // a soft octave below for body
    return s.finish(kPeakDb, kFade);
}

std::vector<double> Sounds::start() {
    Synth s(0.75, false);
    const double notes[] = {C5, E5, G5, C6};
    // Each note starts 70 ms after the one before and is shorter by as much, so all four end
    // together: the last starts at 0.21 s and lasts 0.54 s, which fills the 0.75 s buffer.
    for (int i = 0; i < 4; ++i) s.bell(i * 0.07, notes[i], 0.75 - i * 0.07, i == 3 ? 1.0 : 0.7);
    return s.finish(kPeakDb, kFade);
}

std::vector<double> Sounds::alert() {
    Synth s(0.6, false);
    s.buzz(0, 98, 0.6, 1.0);
    return s.finish(kPeakDb, kFade);
}

std::vector<double> Sounds::tick() {
    Synth s(0.03, false);
    s.click(0, 2400, 1.0);
    // The click decays with a time constant of 6 ms and is down to about half after 4 ms, so the
    // usual kFade would swallow its attack.
    return s.finish(kPeakDb, 1);
}

std::vector<double> Sounds::fanfare() {
    Synth s(2.7, false);
    struct Note { double at, len, hz; };
    // Ta-ta-ta-taa, ta-taaa: a rising C major call over a held chord.
    const Note lead[] = {{0.00, 0.16, G4}, {0.18, 0.16, G4}, {0.36, 0.16, G4}, {0.54, 0.50, C5},
                         {1.06, 0.16, G4}, {1.24, 1.40, E5}};
    for (const Note& n : lead) s.brass(n.at, n.hz, n.len, 1.0);
    const Note harmony[] = {{0.00, 0.16, E4}, {0.18, 0.16, E4}, {0.36, 0.16, E4}, {0.54, 0.50, G4},
                            {1.06, 0.16, E4}, {1.24, 1.40, C5}};
    for (const Note& n : harmony) s.brass(n.at, n.hz, n.len, 0.55);
    s.brass(1.24, C4, 1.40, 0.45);
    // Repeats come up to 0.44 s late, while the last notes end at 2.64 s of 2.7 s; the tail is cut
    // at the buffer's end and the 30 ms fade below smooths the cut.
    s.echo(0.11, 0.22);
    return s.finish(kPeakDb, 30);
}

std::vector<double> Sounds::reset() {
    Synth s(0.36, false);
    s.bell(0, G5, 0.2, 0.8);
    s.bell(0.1, C5, 0.26, 1.0);
    return s.finish(kPeakDb, kFade);
}

std::vector<double> Sounds::close() {
    Synth s(0.72, false);
    const double notes[] = {C6, G5, E5, C5};
    for (int i = 0; i < 4; ++i) s.bell(i * 0.1, notes[i], 0.72 - i * 0.1, 0.8);
    s.pad(0, C4, 0.72, 0.25);
    return s.finish(kPeakDb, 20);
}

std::vector<double> Sounds::splashLoop() {
    // Four bars of one beat each at 60 bpm: A minor, F, C, G, arpeggiated in eighths.
    Synth s(4.0, true);
    // Bass, then three chord notes that the bells play an octave up.
    const double chords[4][4] = {{A2, A3, C4, E4}, {F2, F3, A3, C4}, {C3, E3, G3, C4}, {G2, G3, B3, D4}};
    const int pattern[8] = {1, 2, 3, 2, 1, 2, 3, 2};
    for (int bar = 0; bar < 4; ++bar) {
        const double t0 = bar * 1.0;
        // Each chord runs from 0.15 s before its bar to 0.15 s after it, so neighbours cross-fade
        // for 0.3 s. The first starts at -0.15 s, which the looped buffer places at 3.85 s.
        s.pad(t0 - 0.15, chords[bar][0], 1.3, 0.35);
        s.pad(t0 - 0.15, chords[bar][2], 1.3, 0.16);
        for (int k = 0; k < 8; ++k) s.bell(t0 + k * 0.125, chords[bar][pattern[k]] * 2, 0.45, k == 0 ? 0.6 : 0.42);
    }
    s.echo(0.375, 0.28);
    // finish applies no fades to a looped buffer, so the 0 has no effect; a fade would leave a gap
    // at the seam.
    return s.finish(kPeakDb, 0);
}

void Sounds::write(const std::string& folder) {
    for (int i = 0; i < 4; ++i) WavWriter::write(folder + "/" + std::to_string(i) + "c.wav", padTone(i));
    WavWriter::write(folder + "/start.wav", start());
    WavWriter::write(folder + "/alert.wav", alert());
    WavWriter::write(folder + "/tick.wav", tick());
    WavWriter::write(folder + "/Trumpet.wav", fanfare());
    WavWriter::write(folder + "/reset.wav", reset());
    WavWriter::write(folder + "/close.wav", close());
    WavWriter::write(folder + "/sample.wav", splashLoop());
}

} // namespace gen
