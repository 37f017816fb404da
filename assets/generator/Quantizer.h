#pragma once
// Median-cut reduction of an opaque picture to a 256-entry palette, with
// colours that must be kept exactly.
#include "BmpWriter.h"
#include "Canvas.h"

#include <vector>

namespace gen {

class Quantizer {
public:
    static IndexedPicture quantize(const Canvas& picture, const std::vector<std::uint32_t>& keep);
    static Canvas expand(const IndexedPicture& picture); // back to an opaque canvas
};

} // namespace gen
