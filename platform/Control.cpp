/*
 * Holds a control's state and reports each visible change to its form, which does the drawing.
 * Surface changes wait for the form's next paint, while a picture window's new picture or
 * visibility is presented at once. The damage has to be marked before presentChild, which sends
 * only what is marked.
 */
#include "platform/Control.h"

#include "platform/Form.h"

#include <cmath>

namespace platform {

Control::Control(Form& form, ControlKind kind, std::string name, Rect place, std::int16_t index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index), left_(place.x), width_(place.width),
      top_(static_cast<float>(place.y)), height_(static_cast<float>(place.height)) {}

void Control::setTop(float px) {
    // Both the old and the new area are marked, so the pixels the control leaves are redrawn too.
    form_.markDirty(drawnRect());
    top_ = px;
    form_.markDirty(drawnRect());
}

void Control::setHeight(float px) {
    form_.markDirty(drawnRect());
    height_ = px < 0 ? 0 : px;
    form_.markDirty(drawnRect());
}

Rect Control::drawnRect() const {
    // Whole pixels by rounding both edges, so the bottom edge stays put whatever the height.
    auto top = static_cast<int>(std::lround(top_));
    // Top 10.4 and height 5.3 give edges 10 and 16, so 6 rows, where rounding the height alone
    // would give 5.
    auto bottom = static_cast<int>(std::lround(top_ + height_));
    return {left_, top, width_, bottom > top ? bottom - top : 0};
}

void Control::setPicture(const Picture& picture) {
    picture_ = picture;
    form_.markDirty(drawnRect(), kind_ != ControlKind::PictureWindow);
    if (kind_ == ControlKind::PictureWindow) form_.presentChild();
}

void Control::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    form_.markDirty(drawnRect(), kind_ != ControlKind::PictureWindow);
    if (kind_ == ControlKind::PictureWindow) form_.presentChild();
}

void Control::refresh() { form_.refresh(); }

void Control::setTooltip(std::string text) {
    tooltip_ = std::move(text);
    // No pixels change, but the dirty flag brings a paint, and that hands the tooltips to the
    // window.
    form_.markDirty({}, false);
}

void Control::setText(std::string text) {
    text_ = std::move(text);
    textRendered_ = false;
    form_.markDirty(drawnRect());
}

} // namespace platform
