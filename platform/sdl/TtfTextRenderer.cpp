/*
 * Renders text into ARGB images of one colour whose alpha tells how far each pixel is covered,
 * ready for blending. render gets its font from open, which has fontconfig find a file for the
 * family and weight and keeps the outcome in fonts_ by family, size and boldness. The fontconfig
 * setup is loaded once, at the first font that is not in the map.
 */
#include "platform/sdl/TtfTextRenderer.h"

#include <fontconfig/fontconfig.h>


namespace platform {

void TtfTextRenderer::FcConfigDeleter::operator()(_FcConfig* c) const { FcConfigDestroy(c); }

TtfTextRenderer::TtfTextRenderer() : ttf_(TTF_Init() == 0) {}

TtfTextRenderer::~TtfTextRenderer() {
    // Fonts must be closed before TTF_Quit, and the member itself is destroyed only after this
    // body.
    fonts_.clear();
    if (ttf_) TTF_Quit();
}

std::size_t TtfTextRenderer::openFonts() const { return fonts_.size(); }

TTF_Font* TtfTextRenderer::open(const Font& font) {
    auto key = std::make_tuple(font.family, font.points, font.bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    TtfFontPtr& slot = fonts_[key]; // remembered even when nothing is found
    if (!configTried_) {
        configTried_ = true;
        config_.reset(FcInitLoadConfigAndFonts());
    }
    if (!config_) return nullptr;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(font.family.c_str()));
    if (!pattern) return nullptr;
    FcPatternAddInteger(pattern, FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects a pattern that has been through both substitutions.
    FcConfigSubstitute(config_.get(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_.get(), pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        // file points into match, so the font is opened before match is destroyed.
        slot.reset(TTF_OpenFontIndexDPI(reinterpret_cast<const char*>(file), font.points, index, dpi, dpi));
        // Fontconfig returns the nearest font, which may have no bold face; SDL_ttf then thickens
        // the glyphs itself.
        if (slot && font.bold && weight < FC_WEIGHT_DEMIBOLD) TTF_SetFontStyle(slot.get(), TTF_STYLE_BOLD);
    }
    FcPatternDestroy(match);
    return slot.get();
}

std::optional<Image> TtfTextRenderer::render(const std::string& text, const Font& font, std::uint32_t rgb) {
    if (!ttf_ || font.points <= 0) return std::nullopt;
    TTF_Font* f = open(font);
    if (!f) return std::nullopt;
    // SDL_ttf treats text of zero width as an error, so empty text gets an image without columns
    // but with the font's height.
    if (text.empty()) return Image(0, TTF_FontHeight(f), 0);
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SdlSurfacePtr drawn(TTF_RenderUTF8_Blended(f, text.c_str(), colour));
    if (!drawn) return std::nullopt;
    SdlSurfacePtr argb(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return std::nullopt;
    Image out(argb->w, argb->h, 0);
    const std::uint32_t ink = rgb & 0xFFFFFFu;
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad them beyond the width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) out.at(x, y) = (row[x] & 0xFF000000u) | ink; // alpha is the coverage
    }
    return out;
}

} // namespace platform
