#pragma once
// The skin's generator: the outline and the background painted to it, the
// pictures cut from the background for the controls, the logo, the icon, the
// synthesized sounds and the previews, all made from fixed parameters and a
// fixed noise seed so that every run writes the same files. Skin holds every
// picture by its file name (without ".bmp").
#include "Background.h"
#include "Previews.h"

namespace gen {

class Skin {
public:
    Skin();
    const MaskShape& shape() const { return shape_; }
    const Background& outline() const { return outline_; }
    const PictureSet& pictures() const { return pictures_; } // 24-bit pictures
    // Writes every BMP into root/pictures, the previews into root/preview and
    // the desktop icon into root/icon.
    void write(const std::string& root) const;

private:
    MaskShape shape_;
    Background outline_;
    PictureSet pictures_;
};

} // namespace gen
