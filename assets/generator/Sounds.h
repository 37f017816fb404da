#pragma once
// The game's sound cues, synthesized.
#include <string>
#include <vector>

namespace gen {

class Sounds {
public:
    static constexpr double kPeakDb = -3.0; // dBFS
    // Pad tones, top, right, bottom, left: the notes of a C major chord.
    static constexpr double kPadHz[4] = {523.25, 659.26, 783.99, 1046.50};
    static void write(const std::string& folder);

    static std::vector<double> padTone(int pad);
    static std::vector<double> start();
    static std::vector<double> alert();
    static std::vector<double> tick();
    static std::vector<double> fanfare();
    static std::vector<double> reset();
    static std::vector<double> close();
    static std::vector<double> splashLoop();
};

} // namespace gen
