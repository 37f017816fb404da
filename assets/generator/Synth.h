#pragma once
// A small additive synthesizer: notes are summed into a buffer of fixed
// length; in a looped buffer a note's tail wraps round to the start, so the
// end runs on into the beginning without a step.
#include <vector>

namespace gen {

class Synth {
public:
    Synth(double seconds, bool looped);
    void bell(double start, double freq, double seconds, double amp);  // mallet with a bell's partials
    void brass(double start, double freq, double seconds, double amp); // bright horn with vibrato
    void buzz(double start, double freq, double seconds, double amp);  // harsh detuned saw
    void click(double start, double freq, double amp);                 // a few ms of a high blip
    void pad(double start, double freq, double seconds, double amp);   // soft sustained tone
    void echo(double delay, double feedback);                          // s, gain per repeat
    // Peak scaled to peakDb dBFS; a one-shot buffer gets fades of fadeMs at both ends.
    std::vector<double> finish(double peakDb, double fadeMs) const;

private:
    void add(long index, double value);
    std::vector<double> buffer_;
    bool looped_;
};

} // namespace gen
