#pragma once
// Text as a solid block, 6 px a character and 11 px high, in the asked colour; keeps the last font.
#include "platform/TextRenderer.h"

namespace startuptest {

class BlockTextRenderer final : public platform::TextRenderer {
public:
    static constexpr int CharWidth = 6; // px
    static constexpr int Height = 11;   // px

    std::optional<platform::Image> render(const std::string& text, const platform::Font& font, std::uint32_t rgb) override {
        lastFont = font;
        lastColor = rgb;
        return platform::Image(CharWidth * static_cast<int>(text.size()), Height, 0xFF000000u | rgb);
    }

    platform::Font lastFont;
    std::uint32_t lastColor = 0; // 0xRRGGBB
};

} // namespace startuptest
