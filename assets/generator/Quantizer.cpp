/*
 * Counts the picture's colours, sorts them into boxes that are split until the free palette places
 * are used up or no box can be split, and maps each pixel to its nearest palette entry. The kept
 * colours stay out of the boxes and take the first palette places in the order given. A Box stores
 * its axis, range and count, so measure() must run after every change to its entries, before the
 * box is compared, split or averaged.
 */
#include "Quantizer.h"

#include <algorithm>
#include <map>

namespace gen {
namespace {

struct Entry { std::uint32_t rgb; unsigned count; };
// Channel 0 is red, 1 green and 2 blue: channel 1 of 0x123456 is 0x34.
int channel(std::uint32_t c, int k) { return (c >> (16 - 8 * k)) & 255; }

struct Box {
    std::vector<Entry> entries;
    int axis = 0;
    int range = 0;
    unsigned count = 0;
    void measure() {
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        count = 0;
        for (const Entry& e : entries) {
            count += e.count;
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], channel(e.rgb, k));
                hi[k] = std::max(hi[k], channel(e.rgb, k));
            }
        }
        // Starting at -1 lets a box of one colour, with range 0, still set its axis. Equal ranges
        // go to the earlier channel.
        range = -1;
        for (int k = 0; k < 3; ++k)
            if (hi[k] - lo[k] > range) { range = hi[k] - lo[k]; axis = k; }
    }
    // Weights each colour by its pixels and rounds: 10 three times and 20 once give 12.5, stored
    // as 13. The count must not be zero, so the caller skips empty boxes.
    std::uint32_t mean() const {
        double s[3] = {0, 0, 0};
        for (const Entry& e : entries)
            for (int k = 0; k < 3; ++k) s[k] += double(channel(e.rgb, k)) * e.count;
        std::uint32_t v = 0;
        for (int k = 0; k < 3; ++k) v |= static_cast<std::uint32_t>(s[k] / count + 0.5) << (16 - 8 * k);
        return v;
    }
};

} // namespace

IndexedPicture Quantizer::quantize(const Canvas& picture, const std::vector<std::uint32_t>& keep) {
    std::map<std::uint32_t, unsigned> histogram;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++histogram[picture.rgb(x, y)];
    for (std::uint32_t k : keep) histogram.erase(k);

    std::vector<Box> boxes(1);
    for (const auto& [rgb, count] : histogram) boxes[0].entries.push_back({rgb, count});
    boxes[0].measure();
    // keep may hold at most 256 colours, since the subtraction is unsigned. Two kept colours leave
    // room for 254 boxes.
    const std::size_t wanted = 256 - keep.size();
    while (boxes.size() < wanted) {
        // Split the box with the most pixels times colour range.
        auto it = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return double(a.count) * a.range < double(b.count) * b.range;
        });
        // A box with two different colours scores above zero, so if the best one has fewer than
        // two, no box can be split. Pictures with few colours end here, each colour in a box of
        // its own and therefore exact.
        if (it->entries.size() < 2) break;
        Box& b = *it;
        // Ties on the axis fall back to the whole colour, which gives a fixed order and so the
        // same palette on every run.
        std::sort(b.entries.begin(), b.entries.end(), [&](const Entry& l, const Entry& r) {
            return channel(l.rgb, b.axis) != channel(r.rgb, b.axis) ? channel(l.rgb, b.axis) < channel(r.rgb, b.axis)
                                                                    : l.rgb < r.rgb;
        });
        unsigned half = 0, acc = 0;
        std::size_t cut = 1;
        // half holds the full pixel total, so the running sum is doubled for the test. Counts of
        // 5, 1 and 4 cut after the first, as 5 * 2 reaches 10. The loop stops before the last
        // entry, so both parts keep at least one colour.
        for (std::size_t i = 0; i < b.entries.size(); ++i) half += b.entries[i].count;
        for (std::size_t i = 0; i + 1 < b.entries.size(); ++i) {
            acc += b.entries[i].count;
            cut = i + 1;
            if (acc * 2 >= half) break;
        }
        Box other;
        other.entries.assign(b.entries.begin() + static_cast<std::ptrdiff_t>(cut), b.entries.end());
        b.entries.resize(cut);
        b.measure();
        other.measure();
        // push_back may move the boxes and leave b and it dangling, so b is finished before this.
        boxes.push_back(std::move(other));
    }

    IndexedPicture out;
    out.width = picture.width();
    out.height = picture.height();
    std::size_t n = 0;
    for (std::uint32_t k : keep) out.palette[n++] = k;
    for (const Box& b : boxes)
        if (!b.entries.empty() && n < 256) out.palette[n++] = b.mean();
    // Remembers the answer for each colour, so the palette is searched once per distinct colour
    // and not once per pixel.
    std::map<std::uint32_t, std::uint8_t> nearest;
    out.indexes.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const std::uint32_t c = picture.rgb(x, y);
            auto found = nearest.find(c);
            if (found == nearest.end()) {
                int best = 0;
                long bestD = -1;
                for (std::size_t i = 0; i < n; ++i) {
                    long d = 0;
                    for (int k = 0; k < 3; ++k) {
                        const long e = channel(c, k) - channel(out.palette[i], k);
                        d += e * e * (k == 1 ? 3 : 2);
                    }
                    // Green differences weigh 3 against 2 for red and blue. On a tie the lower
                    // index stays, and a kept colour finds itself at distance 0.
                    if (bestD < 0 || d < bestD) { bestD = d; best = int(i); }
                }
                found = nearest.emplace(c, static_cast<std::uint8_t>(best)).first;
            }
            out.indexes[static_cast<std::size_t>(y) * out.width + x] = found->second;
        }
    return out;
}

Canvas Quantizer::expand(const IndexedPicture& p) {
    Canvas c(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) c.setRgb(x, y, p.palette[p.indexes[static_cast<std::size_t>(y) * p.width + x]]);
    return c;
}

} // namespace gen
