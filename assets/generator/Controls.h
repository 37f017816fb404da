#pragma once
// Pictures of the controls that lie over the background: each starts as the
// background's pixels at the control's place, so its border blends in.
#include "Canvas.h"
#include "Layout.h"

#include <string>

namespace gen {

enum class HelpLook { Normal, Pressed, Hover };
enum class BannerKind { Ready, Over, Win };

class Controls {
public:
    explicit Controls(const Canvas& background) : bg_(background) {}
    Canvas cut(const Place& p) const { return bg_.crop(p.x, p.y, p.w, p.h); }
    // Puts the background's pixels back on the picture's outer one-pixel ring.
    void restoreRing(Canvas& picture, const Place& p) const;

    Canvas levelBall(int level) const;
    Canvas help(HelpLook look) const;
    Canvas offButton(bool down) const;
    Canvas resetButton(bool down) const;
    Canvas banner(BannerKind kind) const;
    Canvas check(bool ticked) const;
    Canvas multiplier(int factor) const;
    static Canvas gaugeBar();

private:
    Canvas squareButton(const Place& p, const Rgb& face, const char* label, double fontPx, bool down) const;
    const Canvas& bg_;
};

} // namespace gen
