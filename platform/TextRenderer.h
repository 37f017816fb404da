#pragma once
// Text for labels. The SDL back end draws with SDL_ttf; without a font nothing is drawn.
#include "platform/Image.h"

#include <optional>
#include <string>

namespace platform {

struct Font {
    std::string family = "Sans"; // fontconfig pattern
    int points = 9;              // pt, at 96 dpi
    bool bold = false;
};

class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    // The text as coverage in the given colour (alpha carries the ink); nullopt without a font.
    virtual std::optional<Image> render(const std::string& text, const Font& font, std::uint32_t rgb) = 0;
};

} // namespace platform
