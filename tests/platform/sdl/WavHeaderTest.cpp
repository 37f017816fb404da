// The WAV header check on bytes built here: where the 'fmt ' chunk is found, and which formats a
// cue can have.
#include "platform/sdl/WavHeader.h"

#include "WavBytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform {
namespace {

using namespace testing;

// The view points into the string's own bytes, so the string has to outlive the call.
std::optional<WavHeader::Format> formatOf(const std::string& file) {
    return WavHeader::format({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
}

// Used in failure messages only, so that a mismatch prints both formats in full.
std::string show(const std::optional<WavHeader::Format>& f) {
    if (!f) return "no format";
    return "tag " + std::to_string(f->tag) + ", " + std::to_string(f->channels) + " channels, " + std::to_string(f->rate) +
           " Hz, " + std::to_string(f->bits) + " bits";
}

// Fields that differ from one another, so that a field read from the wrong place shows.
const Fmt odd{1, 3, 22050, 24};
// Built during static initialisation from `odd`, which has to stay above it in this file.
const std::string oddFmt = chunk("fmt ", fmtBody(odd));
const std::string someData = chunk("data", std::string(12, '\x55'));

TEST(WavHeader, FindsTheFormatChunkWhereverItLies) {
    struct Case {
        const char* what;
        std::string file;
        std::optional<Fmt> expected;
    };
    // The tag is expected back as 0xFFFE: the format is reported as the chunk has it, without
    // being replaced by the PCM subformat that follows.
    const Fmt extensible{0xFFFE, 8, 192000, 32};
    // Chunks start at byte 12, and an odd body takes a pad byte. "LIST" with 3 bytes therefore
    // ends at 12 + 8 + 3 + 1 = 24; without the pad byte, 'fmt ' starts at 23 and is missed. The
    // cut file keeps 15 of the 16 format bytes. A claimed size of 0xFFFFFFFF would, in 32-bit
    // sums, wrap from 20 + 0xFFFFFFFF + 1 back to 20, exactly where 'fmt ' lies, so a found format
    // there would reveal an overflow.
    const Case cases[] = {
        {"right after the RIFF head", riff(oddFmt + someData), odd},
        {"after a chunk of odd size and its pad byte", riff(chunk("LIST", "abc") + oddFmt + someData), odd},
        {"after data", riff(someData + oddFmt), odd},
        {"the first of two", riff(oddFmt + chunk("fmt ", fmtBody({1, 1, 8000, 8}))), odd},
        {"extensible", riff(chunk("fmt ", fmtBody(extensible)) + someData), extensible},
        {"a longer chunk than 16 bytes", riff(chunk("fmt ", fmtBody(odd) + std::string("\0\0", 2))), odd},
        {"odd size without its pad byte", riff(std::string("LIST") + le(3, 4) + "abc" + oddFmt), std::nullopt},
        {"no format chunk", riff(someData + chunk("LIST", "info")), std::nullopt},
        {"format chunk of 14 bytes", riff(chunk("fmt ", fmtBody(odd).substr(0, 14)) + someData), std::nullopt},
        {"format chunk cut by the file's end", riff(oddFmt).substr(0, 12 + 8 + 15), std::nullopt},
        {"a chunk claiming 4 GiB before it", riff(std::string("JUNK") + le(0xFFFFFFFF, 4) + oddFmt), std::nullopt},
        {"a chunk claiming 4 GiB - 2 before it", riff(std::string("JUNK") + le(0xFFFFFFFE, 4) + oddFmt), std::nullopt},
        {"a chunk head cut short", riff(std::string("JUN")), std::nullopt},
        {"RIFF head alone", riff(""), std::nullopt},
        {"shorter than a RIFF head", std::string("RIFF\x04\0\0\0WAV", 11), std::nullopt},
        {"no RIFF", "RIFX" + riff(oddFmt).substr(4), std::nullopt},
        {"RIFF of another kind", riff(oddFmt).replace(8, 4, "AVI "), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<WavHeader::Format> got = formatOf(c.file);
        // Turns the expected Fmt, which the file was built from, into the reader's own type;
        // nullopt stands for a file that must be refused.
        const std::optional<WavHeader::Format> want =
            c.expected ? std::optional(WavHeader::Format{c.expected->tag, c.expected->channels, c.expected->rate, c.expected->bits})
                       : std::nullopt;
        // Once both sides agree on having a value, testing `got` is enough to allow reading either
        // one.
        const bool same = got.has_value() == want.has_value() &&
                          (!got || (got->tag == want->tag && got->channels == want->channels && got->rate == want->rate &&
                                    got->bits == want->bits));
        EXPECT_TRUE(same) << c.what << ": expected " << show(want) << ", got " << show(got);
    }
}

TEST(WavHeader, TakesOnlyTheFormatsACueCanHave) {
    struct Case {
        Fmt fmt;
        bool fits;
    };
    // The cases sit on the limits and just past them: 1 to 8 channels, 8000 to 192000 Hz, and 8,
    // 16, 24 or 32 bits. So 7999 and 192001 Hz fail, as do 0 and 9 channels. Sizes such as 12 and
    // 20 bits would round up to whole bytes but are still refused, also in the extensible form.
    const Case cases[] = {
        {{1, 2, 44100, 16}, true},  {{1, 1, 8000, 8}, true},    {{1, 8, 192000, 32}, true}, {{3, 2, 48000, 32}, true},
        {{1, 1, 96000, 24}, true},  {{0xFFFE, 6, 48000, 24}, true},
        {{1, 1, 7999, 16}, false},  {{1, 1, 192001, 16}, false}, {{1, 1, 10, 16}, false},   {{1, 1, 100, 16}, false},
        {{1, 1, 0, 16}, false},     {{1, 1, 0xFFFFFFFF, 16}, false},
        {{1, 0, 44100, 16}, false}, {{1, 9, 44100, 16}, false},  {{1, 0xFFFF, 44100, 16}, false},
        {{1, 1, 44100, 0}, false},  {{1, 1, 44100, 4}, false},   {{1, 1, 44100, 12}, false}, {{1, 1, 44100, 20}, false},
        {{1, 1, 44100, 31}, false}, {{1, 1, 44100, 64}, false},  {{0xFFFE, 2, 44100, 12}, false},
    };
    for (const Case& c : cases) {
        const WavHeader::Format f{c.fmt.tag, c.fmt.channels, c.fmt.rate, c.fmt.bits};
        // The result is a bool, so when this fails the value got is the opposite of the expected
        // one, and the message can say so.
        EXPECT_EQ(WavHeader::fitsACue(f), c.fits) << show(f) << ": expected " << (c.fits ? "a cue" : "no cue") << ", got "
                                                  << (c.fits ? "no cue" : "a cue");
        // The same format inside a complete file with 64 bytes of data: playable() has to find the
        // chunk itself and come to the same answer as fitsACue().
        const std::string file = wav(c.fmt, 64);
        EXPECT_EQ(WavHeader::playable({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}), c.fits)
            << show(f) << " in a whole file: expected " << (c.fits ? "playable" : "not playable");
    }
}

} // namespace
} // namespace platform
