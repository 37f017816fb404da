#pragma once
// Composed views of the windows, made from the generated pictures, for a
// look at the skin as the player sees it.
#include "Background.h"
#include "Canvas.h"

#include <map>
#include <string>

namespace gen {

using PictureSet = std::map<std::string, Canvas>;

class Previews {
public:
    Previews(const Background& outline, const PictureSet& pictures) : outline_(outline), pictures_(pictures) {}
    Canvas gameOpen() const;
    Canvas gameClosed() const;
    Canvas playing() const;
    static Canvas splash(const Canvas& logo);

private:
    Canvas window(int height, bool withPanel) const;
    void place(Canvas& c, const std::string& name, int x, int y) const;
    void cutToOutline(Canvas& c) const;
    const Background& outline_;
    const PictureSet& pictures_;
};

} // namespace gen
