#pragma once
#include "platform/TextRenderer.h"
#include "platform/sdl/SdlPtr.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

struct _FcConfig;

namespace platform {

// Text with SDL_ttf, antialiased, in fonts that fontconfig finds; opened fonts are kept.
class TtfTextRenderer final : public TextRenderer {
public:
    static constexpr int dpi = 96;

    TtfTextRenderer();
    ~TtfTextRenderer() override;
    TtfTextRenderer(const TtfTextRenderer&) = delete;
    TtfTextRenderer& operator=(const TtfTextRenderer&) = delete;

    std::optional<Image> render(const std::string& text, const Font& font, std::uint32_t rgb) override;
    std::size_t openFonts() const; // fonts opened so far, found or not

private:
    TTF_Font* open(const Font& font);

    bool ttf_ = false; // TTF_Init succeeded
    struct FcConfigDeleter {
        void operator()(_FcConfig* c) const;
    };
    std::unique_ptr<_FcConfig, FcConfigDeleter> config_;
    bool configTried_ = false;
    std::map<std::tuple<std::string, int, bool>, TtfFontPtr> fonts_; // null: no font for it
};

} // namespace platform
