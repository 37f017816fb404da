/*
 * Composes the background picture and the controls into one frame, sends the changed parts to the
 * native window and routes input to the controls. Changes gather in damage_ and the dirty flags
 * until paint or presentChild rebuilds the whole frame and presents the damage. The native window
 * exists only between load and unload, so the code that uses it checks for it first. Mouse events
 * pass through deliver, where hitTest finds the receiver of a press and the capture state keeps
 * later events with that receiver.
 */
#include "platform/Form.h"

#include "platform/Toolkit.h"

#include <algorithm>

namespace platform {

namespace {

// Copies pixels without blending; x and y count in the source. With dx at -3 and a source 10 wide,
// columns 3 to 9 land at 0 to 6 if the target is wide enough. maxHeight cuts off the lower rows.
void blit(Image& dst, const Image& src, int dx, int dy, int maxHeight) {
    const int rows = std::min({src.height, maxHeight, dst.height - dy});
    const int x0 = std::max(0, -dx);
    const int x1 = std::min(src.width, dst.width - dx);
    for (int y = std::max(0, -dy); y < rows; ++y) {
        // Has to come before the addresses below, which would lie outside the images when nothing
        // overlaps.
        if (x1 <= x0) break;
        const std::uint32_t* from = &src.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(src.width) + static_cast<std::size_t>(x0)];
        std::uint32_t* to = &dst.at(dx + x0, dy + y);
        std::copy(from, from + (x1 - x0), to);
    }
}

std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    auto mix = [&](int shift) {
        std::uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value: 200 over 100 at alpha 128 gives 38427 / 255, so
        // 150.
        return ((s * a + d * (255 - a) + 127) / 255) << shift;
    };
    return 0xFF000000u | mix(16) | mix(8) | mix(0);
}

void blend(Image& dst, const Image& src, int dx, int dy) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            int tx = dx + x, ty = dy + y;
            if (tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height) continue;
            dst.at(tx, ty) = over(dst.at(tx, ty), src.at(x, y));
        }
}

bool onSurface(ControlKind k) { return k != ControlKind::PictureWindow; }

} // namespace

Form::Form(Toolkit& toolkit, FormOptions options)
    : toolkit_(toolkit), options_(std::move(options)), size_(options_.size) {
    toolkit_.enrol(this);
}

Form::~Form() { toolkit_.withdraw(this); }

Control& Form::addControl(ControlKind kind, std::string name, Rect place, std::int16_t index) {
    // Each control has its own allocation, so references and the capture pointers stay valid when
    // the vector grows.
    controls_.push_back(std::make_unique<Control>(*this, kind, std::move(name), place, index));
    markDirty(place);
    return *controls_.back();
}

Control* Form::control(std::string_view name, std::int16_t index) const {
    for (const auto& c : controls_)
        if (c->name() == name && c->index() == index) return c.get();
    return nullptr;
}

void Form::load() {
    // A second load must not raise Load again. native_ is set before onLoad runs, so a handler
    // that calls show does not start over.
    if (loaded()) return;
    native_ = toolkit_.windowSystem().createWindow({options_.name, size_, true});
    native_->setBounds({position_.x, position_.y, size_.width, size_.height});
    markAllDirty();
    if (onLoad) onLoad();
}

void Form::show() {
    load();
    setVisible(true);
}

void Form::unload() {
    if (!loaded()) return;
    // The handler runs while the window still exists and can use it.
    if (onUnload) onUnload();
    // Read before the reset, because hasFocus needs the native window.
    const bool hadFocus = hasFocus();
    native_.reset();
    visible_ = false;
    // The next show after a reload centres the form again.
    shownOnce_ = false;
    capture_ = Capture::None;
    captured_ = pressed_ = nullptr;
    if (hadFocus) toolkit_.passFocus(this);
}

void Form::setVisible(bool visible) {
    if (visible && !loaded()) load();
    if (!loaded() || visible_ == visible) return;
    visible_ = visible;
    if (visible && !shownOnce_) {
        shownOnce_ = true;
        Size screen = toolkit_.windowSystem().screenSize();
        // A form of 400 by 300 on a screen of 1920 by 1080 goes to 760, 390.
        position_ = {(screen.width - size_.width) / 2, (screen.height - size_.height) / 2};
        native_->setBounds({position_.x, position_.y, size_.width, size_.height});
    }
    if (visible) {
        markAllDirty();
        paint(); // never shows an unpainted window
        Form* front = toolkit_.focusedForm();
        if (front && front != this) native_->showBehind(*front->native());
        else native_->setVisible(true);
        return;
    }
    // Asks the window directly, since visible_ is already false and hasFocus() would say no. It
    // must also happen before the window is hidden.
    const bool hadFocus = native_->hasFocus();
    native_->setVisible(false);
    if (hadFocus) toolkit_.passFocus(this);
}

void Form::focus() {
    if (native_) native_->focus();
}

bool Form::hasFocus() const { return native_ && visible_ && native_->hasFocus(); }

void Form::setHeight(int px) {
    if (px == size_.height) return;
    // The window may have been moved since; without this, setBounds would put it back at the old
    // place.
    if (native_) position_ = native_->position();
    size_.height = px;
    if (native_) native_->setBounds({position_.x, position_.y, size_.width, size_.height});
    markAllDirty(); // a new size brings a new window surface
}

void Form::setPicture(const Picture& picture) {
    picture_ = picture;
    markAllDirty();
}

// Reads the background picture or the back colour; controls drawn on top do not count.
std::uint32_t Form::drawnPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.width || y >= size_.height) return 0xFFFFFFFFu; // CLR_INVALID
    if (!picture_.empty() && x < picture_.width() && y < picture_.height()) return picture_.rgb(x, y);
    return options_.backColor & 0xFFFFFFu;
}

void Form::setOutline(const Region& outline) {
    // The copy is kept for hitTest, which ignores the mouse outside the outline.
    outline_ = outline;
    if (native_) native_->setOutline(outline);
}

void Form::setCursor(Cursor cursor) {
    cursor_ = cursor;
    if (native_) native_->setCursor(cursor);
}

void Form::setIcon(const Image& icon) {
    // The icon is not stored, so this has an effect only while the form is loaded.
    if (native_) native_->setIcon(icon);
}

WindowId Form::id() const { return native_ ? native_->id() : 0; }

void Form::compose(Image& out) const {
    if (out.width != size_.width || out.height != size_.height) out = Image(size_.width, size_.height);
    // The back colour shows only where the picture does not reach.
    const std::uint32_t back = 0xFF000000u | options_.backColor;
    const int picW = std::min(picture_.width(), out.width), picH = std::min(picture_.height(), out.height);
    for (int y = 0; y < out.height; ++y) {
        std::uint32_t* row = &out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width)];
        // The frame buffer is reused, so every pixel must be written again. Only what the picture
        // leaves free is filled here; blit overwrites the rest.
        if (y < picH) std::fill(row + picW, row + out.width, back);
        else std::fill(row, row + out.width, back);
    }
    if (!picture_.empty()) blit(out, picture_.image(), 0, 0, picture_.height());
    // Surface controls go first and picture windows second, each in stacking order, so later ones
    // cover earlier ones. hitTest walks the same order backwards.
    for (int layer = 0; layer < 2; ++layer)
        for (const auto& c : controls_) {
            if (!c->visible() || onSurface(c->kind()) != (layer == 0)) continue;
            const Rect r = c->drawnRect();
            if (c->kind() == ControlKind::Label) {
                if (!c->textRendered_) {
                    TextRenderer* text = toolkit_.textRenderer();
                    c->textImage_ = text && !c->text().empty() ? text->render(c->text(), c->font, c->foreColor) : std::nullopt;
                    // Set even when there is no image, so an empty text or a failed rendering is
                    // not tried again at every paint until setText clears the flag.
                    c->textRendered_ = true;
                }
                // Centres the text: an image 30 wide in a label 100 wide at x 10 starts at 45. A
                // wider text sticks out on both sides.
                if (c->textImage_) blend(out, *c->textImage_, r.x + (r.width - c->textImage_->width) / 2, r.y);
            } else if (!c->picture().empty()) {
                // The height limit is what makes the gauge bar shorter: only the picture's top
                // rows are drawn.
                blit(out, c->picture().image(), r.x, r.y, r.height);
            }
        }
}

void Form::paint() {
    compose(frame_);
    ++paints_;
    dirty_ = surfaceDirty_ = false;
    Region damage;
    // The damage is taken out before presenting, so a change made in onPainted counts towards the
    // next paint.
    swap(damage, damage_);
    if (native_) {
        std::vector<Tooltip> tips;
        for (const auto& c : controls_)
            if (c->visible() && !c->tooltip().empty()) tips.push_back({c->drawnRect(), c->tooltip()});
        native_->setTooltips(std::move(tips));
        if (!damage.empty()) native_->present(frame_, damage); // nothing changed: nothing to send
    }
    if (onPainted) onPainted(*this);
}

void Form::refresh() { paint(); }

void Form::presentChild() {
    // Shown at once only while the surface still looks as last painted, so that nothing of the
    // surface shows before its own repaint.
    if (!native_ || !visible_ || surfaceDirty_) return;
    // dirty_ stays set, so paintIfDirty still runs a full paint later, with tooltips and
    // onPainted.
    compose(frame_);
    Region damage;
    swap(damage, damage_);
    if (!damage.empty()) native_->present(frame_, damage);
}

void Form::paintIfDirty() {
    if (dirty_ && loaded()) paint();
}

void Form::releaseCapture() {
    capture_ = Capture::Swallow; // the release that ends the move belongs to nobody
    captured_ = pressed_ = nullptr;
}

void Form::moveWithPointer() {
    if (!native_) return;
    toolkit_.windowSystem().moveLoop(*native_);
    // The move loop changed the window's place, and position() would otherwise report the old one.
    position_ = native_->position();
}

// Returns the topmost visible control at the point. A null result has two meanings: with bare true
// the point is on the form's own surface, with bare false it is outside the form or its outline.
Control* Form::hitTest(int x, int y, bool* bare) const {
    *bare = false;
    if (x < 0 || y < 0 || x >= size_.width || y >= size_.height) return nullptr;
    if (outline_ && !outline_->contains(x, y)) return nullptr;
    for (int layer = 0; layer < 2; ++layer)
        for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
            const Control& c = **it;
            if (!c.visible() || onSurface(c.kind()) != (layer == 1)) continue;
            if (c.drawnRect().contains(x, y)) return it->get();
        }
    *bare = true;
    return nullptr;
}

void Form::deliver(const Event& e) {
    auto argsFor = [&](const Control* c) {
        MouseArgs a{c ? c->index() : std::int16_t(-1), e.button, e.shift, static_cast<float>(e.x), static_cast<float>(e.y)};
        if (c) {
            // Handlers get coordinates from the control's own corner: 120 in the window is 20 for
            // a control at left 100.
            a.x -= static_cast<float>(c->left());
            a.y -= c->top();
        }
        return a;
    };
    switch (e.type) {
    case EventType::MouseDown: {
        // A second button pressed during a capture goes to the same receiver. After a swallowed
        // move a new press starts afresh, even if its release never arrived.
        if (capture_ == Capture::None || capture_ == Capture::Swallow) {
            bool bare = false;
            Control* c = hitTest(e.x, e.y, &bare);
            if (!c && !bare) return;
            capture_ = c ? Capture::Control : Capture::Window;
            captured_ = pressed_ = c;
        }
        if (capture_ == Capture::Control) {
            if (captured_->onMouseDown) captured_->onMouseDown(argsFor(captured_));
        } else if (onMouseDown) {
            onMouseDown(argsFor(nullptr));
        }
        break;
    }
    case EventType::DoubleClick: {
        bool bare = false;
        if (!hitTest(e.x, e.y, &bare) && bare && onDblClick) onDblClick();
        break;
    }
    case EventType::MouseMove: {
        if (capture_ == Capture::Swallow) return;
        Control* c = captured_;
        bool bare = capture_ == Capture::Window;
        // Without a held button the move goes to whatever lies under the pointer, which makes
        // hovering work.
        if (capture_ == Capture::None) c = hitTest(e.x, e.y, &bare);
        if (c) {
            if (c->onMouseMove) c->onMouseMove(argsFor(c));
        } else if (bare && onMouseMove) {
            onMouseMove(argsFor(nullptr));
        }
        break;
    }
    case EventType::MouseUp: {
        Capture was = capture_;
        Control* c = captured_;
        bool bare = was == Capture::Window;
        // With two buttons held, the first release keeps the capture and the last one ends it. A
        // swallowed release ends it in either case.
        if (e.buttons == 0 || was == Capture::Swallow) {
            capture_ = Capture::None;
            captured_ = nullptr;
        }
        if (was == Capture::Swallow) return;
        if (was == Capture::None) c = hitTest(e.x, e.y, &bare);
        if (c) {
            if (c->onMouseUp) c->onMouseUp(argsFor(c));
            // Tested after onMouseUp, so a handler that hides the control or calls releaseCapture
            // prevents the click. It must also precede the line that clears pressed_.
            bool click = e.button == button::Left && c == pressed_ && c->visible() && c->drawnRect().contains(e.x, e.y);
            if (e.buttons == 0) pressed_ = nullptr;
            if (click && c->onClick) c->onClick();
        }
        break;
    }
    case EventType::KeyDown:
        if (onKeyDown) onKeyDown(e.key, e.shift);
        break;
    case EventType::KeyUp:
        if (onKeyUp) onKeyUp(e.key, e.shift);
        break;
    case EventType::Expose:
        if (loaded()) {
            // Nothing may have changed since the last paint, and paint presents only damage, so
            // the whole window is marked.
            markAllDirty();
            paint();
        }
        break;
    case EventType::Quit:
    case EventType::Wake:
        break;
    }
}

} // namespace platform
