#pragma once
// The splash window's logo: "Melodrix" over a miniature of the device on a
// dark ground, and "Loading..." below it; stored with its own palette.
#include "Background.h"
#include "BmpWriter.h"
#include "Canvas.h"

namespace gen {

class LogoPicture {
public:
    static constexpr std::uint32_t kGround = 0x100e24;  // dark ground
    static constexpr std::uint32_t kLoading = 0x8c919f; // RGB 140, 145, 159
    static Canvas paint(const Background& outline, const Canvas& background);
    static IndexedPicture make(const Background& outline, const Canvas& background);

private:
    static void paintWord(cairo_t* cr);
    static void paintLoading(cairo_t* cr);
};

} // namespace gen
