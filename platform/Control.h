#pragma once
#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "platform/TextRenderer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class Form;

enum class ControlKind {
    PictureWindow,  // child window, in front of everything drawn on the surface
    SurfacePicture, // drawn on the window's surface; without a picture an empty rectangle
    HitArea,        // a surface picture without a picture that takes the mouse
    Label,          // text drawn on the surface
};

struct MouseArgs {
    std::int16_t index = -1; // member of a control array, -1 for a single control
    std::int16_t button = 0; // button::Left, Right, Middle
    std::int16_t shift = 0;  // shift::Shift | Ctrl | Alt
    float x = 0;             // px, in the receiver's coordinates
    float y = 0;             // px
};

// A control of a form. Controls of one array share a name and differ by index.
class Control {
public:
    Control(Form& form, ControlKind kind, std::string name, Rect place, std::int16_t index);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    std::int16_t index() const { return index_; }

    // Place: left and width are whole pixels; top and height single precision, as set.
    int left() const { return left_; }
    int width() const { return width_; }
    float top() const { return top_; }
    float height() const { return height_; }
    void setTop(float px);
    void setHeight(float px);
    Rect drawnRect() const; // the whole pixels it covers: rows round(top) to round(top + height) - 1

    void setPicture(const Picture& picture); // takes a store's picture
    const Picture& picture() const { return picture_; }
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void refresh(); // repaint its area now

    void setTooltip(std::string text);
    const std::string& tooltip() const { return tooltip_; }

    // Labels
    void setText(std::string text);
    const std::string& text() const { return text_; }
    Font font;
    std::uint32_t foreColor = 0x000000; // 0xRRGGBB

    std::function<void(const MouseArgs&)> onMouseDown;
    std::function<void(const MouseArgs&)> onMouseUp;
    std::function<void(const MouseArgs&)> onMouseMove;
    std::function<void()> onClick; // left press and release on the control

private:
    Form& form_;
    ControlKind kind_;
    std::string name_;
    std::int16_t index_;
    int left_;     // px
    int width_;    // px
    float top_;    // px
    float height_; // px
    Picture picture_;
    bool visible_ = true;
    std::string tooltip_;
    std::string text_;
    friend class Form;
    std::optional<Image> textImage_; // the rendered text, drawn again only when the text changes
    bool textRendered_ = false;
};

} // namespace platform
