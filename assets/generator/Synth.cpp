/*
 * Computes notes sample by sample at WavWriter::kRate and sums them into one buffer. Each voice
 * shapes its note with edges and mixes it in through add, which alone decides what happens beyond
 * the buffer's ends. Notes may be added in any order, but echo repeats just what the buffer holds
 * when it is called, so it belongs after them. finish works on a copy, so the sums may exceed 1
 * until it scales them to the wanted peak.
 */
#include "Synth.h"

#include "WavWriter.h"

#include <algorithm>
#include <cmath>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = WavWriter::kRate;

// Raised-cosine attack and release: starts and ends at zero.
double edges(double t, double length, double attack, double release) {
    // Outside the note the gain is zero. Where attack and release overlap, both factors apply.
    // Halfway through a 4 ms attack the gain is 0.5 - 0.5 * cos(pi / 2) = 0.5.
    if (t < 0 || t >= length) return 0;
    double g = 1;
    if (t < attack) g *= 0.5 - 0.5 * std::cos(kPi * t / attack);
    if (t > length - release) g *= 0.5 - 0.5 * std::cos(kPi * (length - t) / release);
    return g;
}

} // namespace

Synth::Synth(double seconds, bool looped) : buffer_(static_cast<std::size_t>(std::lround(seconds * kRate))), looped_(looped) {}

void Synth::add(long i, double v) {
    const long n = static_cast<long>(buffer_.size());
    // The remainder of a negative number is negative in C++, hence the added n and second
    // remainder: in a 4 s loop of 176400 samples, index -6615 becomes 169785.
    if (looped_) i = ((i % n) + n) % n;
    if (i >= 0 && i < n) buffer_[static_cast<std::size_t>(i)] += v;
}

void Synth::bell(double start, double freq, double seconds, double amp) {
    const double ratios[] = {1.0, 2.0, 3.0, 4.07, 5.19};
    const double gains[] = {1.0, 0.42, 0.16, 0.08, 0.035};
    const long first = std::lround(start * kRate), count = std::lround(seconds * kRate);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int p = 0; p < 5; ++p) {
            // Skipping partials above 12 kHz keeps them well under half the sample rate, beyond
            // which they would fold back as false tones.
            if (freq * ratios[p] > 12000) continue;
            // Higher partials die away sooner, as on a struck bar: the fundamental has a time
            // constant of 0.22 s, the octave about 0.126 s.
            const double tau = 0.22 / std::pow(ratios[p], 0.8);
            v += gains[p] * std::exp(-t / tau) * std::sin(2 * kPi * freq * ratios[p] * t);
        }
        add(first + i, amp * v * edges(t, seconds, 0.004, 0.03));
    }
}

void Synth::brass(double start, double freq, double seconds, double amp) {
    const long first = std::lround(start * kRate), count = std::lround(seconds * kRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato sets in after 0.15 s and takes another 0.25 s to reach its full 0.4 % of the
        // pitch, so short notes stay practically straight.
        const double vib = t > 0.15 ? 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, (t - 0.15) * 4) : 0;
        // The phase is summed step by step because the frequency varies; multiplying the momentary
        // frequency by t would make the pitch swing ever wider as the note goes on.
        phase += 2 * kPi * freq * (1 + vib) / kRate;
        // Brightness rises with the breath, then settles.
        const double bright = 0.35 + 0.4 * std::min(1.0, t / 0.05) - 0.1 * std::min(1.0, t / 0.3);
        // Harmonic n gets the weight bright^(n-1) / n, so a larger bright means stronger
        // overtones. It climbs from 0.35 to about 0.73 at 50 ms and rests at 0.65 from 300 ms on.
        double v = 0, w = 1;
        for (int n = 1; n <= 14 && freq * n < 11000; ++n) {
            v += w / n * std::sin(n * phase);
            w *= bright;
        }
        add(first + i, amp * v * edges(t, seconds, 0.025, 0.06));
    }
}

void Synth::buzz(double start, double freq, double seconds, double amp) {
    const long first = std::lround(start * kRate), count = std::lround(seconds * kRate);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        // At 98 Hz the second saw has 103.8 Hz, so the fundamentals beat almost six times a second
        // and the overtones faster still.
        for (double f : {freq, freq * 1.059}) // a semitone apart: rough beating
            for (int n = 1; f * n < 7000; ++n) v += std::sin(2 * kPi * f * n * t) / n;
        // Swings the loudness between 0.5 and 1, eleven times a second.
        const double tremolo = 0.75 + 0.25 * std::sin(2 * kPi * 11 * t);
        add(first + i, amp * v * tremolo * edges(t, seconds, 0.01, 0.09));
    }
}

void Synth::click(double start, double freq, double amp) {
    const double seconds = 0.03;
    const long first = std::lround(start * kRate), count = std::lround(seconds * kRate);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = std::sin(2 * kPi * freq * t) + 0.4 * std::sin(2 * kPi * freq * 1.52 * t);
        add(first + i, amp * v * std::exp(-t / 0.006) * edges(t, seconds, 0.001, 0.008));
    }
}

void Synth::pad(double start, double freq, double seconds, double amp) {
    const long first = std::lround(start * kRate), count = std::lround(seconds * kRate);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The ratio 2.003 lets the octave drift slowly against the fundamental, by about 0.8 Hz at
        // C4, which keeps the tone from standing still.
        const double v = std::sin(2 * kPi * freq * t) + 0.3 * std::sin(2 * kPi * freq * 2.003 * t) +
                         0.12 * std::sin(2 * kPi * freq * 3 * t);
        // Attack and release scale with the note, 30 % each: a note of 1.3 s swells for 0.39 s,
        // long enough for successive chords to blend.
        add(first + i, amp * v * edges(t, seconds, seconds * 0.3, seconds * 0.3));
    }
}

void Synth::echo(double delay, double feedback) {
    const long d = std::lround(delay * kRate);
    const long n = static_cast<long>(buffer_.size());
    // The repeats read from this copy, because add changes buffer_ during the loop and would
    // otherwise feed fresh echoes back in.
    std::vector<double> dry = buffer_;
    double gain = feedback;
    // Four repeats, each weaker by the factor feedback: 0.28 gives 0.28, 0.078, 0.022 and 0.006.
    for (int k = 1; k <= 4; ++k, gain *= feedback)
        for (long i = 0; i < n; ++i) add(i + d * k, dry[static_cast<std::size_t>(i)] * gain);
}

std::vector<double> Synth::finish(double peakDb, double fadeMs) const {
    std::vector<double> out = buffer_;
    if (looped_ && !out.empty()) {
        // Start the loop at its quietest sample within the first 30 ms, so that
        // playing it from the top does not click either.
        const long reach = std::min<long>(static_cast<long>(out.size()), std::lround(0.03 * kRate));
        long quietest = 0;
        for (long i = 1; i < reach; ++i)
            if (std::abs(out[static_cast<std::size_t>(i)]) < std::abs(out[static_cast<std::size_t>(quietest)])) quietest = i;
        // Rotating keeps the cyclic order of the samples, so the end still runs on into the
        // beginning.
        std::rotate(out.begin(), out.begin() + quietest, out.end());
    }
    double peak = 0;
    for (double v : out) peak = std::max(peak, std::abs(v));
    // A silent buffer gets gain 0, which avoids a division by zero. At -3 dBFS the largest sample
    // becomes about 0.708.
    const double gain = peak > 0 ? std::pow(10.0, peakDb / 20) / peak : 0;
    const long fade = std::lround(fadeMs / 1000 * kRate);
    const long n = static_cast<long>(out.size());
    for (long i = 0; i < n; ++i) {
        double g = gain;
        if (!looped_) {
            // The first and last samples become exactly zero. With fade 0 neither condition holds,
            // so nothing is divided by zero. The peak was measured before, so one that lies within
            // a fade ends up below peakDb.
            if (i < fade) g *= static_cast<double>(i) / static_cast<double>(fade);
            if (n - 1 - i < fade) g *= static_cast<double>(n - 1 - i) / static_cast<double>(fade);
        }
        out[static_cast<std::size_t>(i)] *= g;
    }
    return out;
}

} // namespace gen
