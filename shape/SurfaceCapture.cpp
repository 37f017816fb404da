/*
 * Builds a window outline in the shared SurfaceRegion by scanning for pixels that differ from a
 * key. InitSurfaceCapture has to run first, since a scan's result is dropped when no region
 * exists; each scan after it adds its runs, and ReleaseSurfaceCapture hands the region over and
 * shows the window. FastPathTakes decides between copying the stored picture bytes and asking the
 * form for each drawn pixel.
 */
#include "shape/SurfaceCapture.h"

#include "shape/ByteGrid.h"
#include "shape/ByteView.h"

#include <algorithm>
#include <cmath>

namespace shape {

std::optional<platform::Region> SurfaceRegion;

namespace {

constexpr int TwipsPerPixel = 15;      // twips, both ways on a standard screen
constexpr std::int32_t MaxIndexed = 32768; // rows or bytes a row that 16-bit indexes reach

// A twips length in pixels, to the nearest 16-bit integer, a half going to the even one.
std::int16_t pixelsFromTwips(std::int64_t twips) {
    // A length of 600,000 twips is 40,000 pixels and is held at 32767 instead of wrapping to a
    // negative number.
    const double px = std::nearbyint(static_cast<double>(twips) / TwipsPerPixel);
    return static_cast<std::int16_t>(std::clamp(px, -32768.0, 32767.0));
}

void uniteIntoSurface(const AccumulatingRegion& accumulating) {
    if (SurfaceRegion) SurfaceRegion->unite(accumulating.result());
}

void scanStoredBytes(const platform::PictureDescription& picture, std::int32_t& key, const RowObserver& onRun) {
    // The largest size that FastPathTakes lets through, 32768, gives the index 32767, the last
    // that fits 16 bits.
    const auto X = static_cast<std::int16_t>(picture.bytesPerRow - 1);
    const auto Y = static_cast<std::int16_t>(picture.height - 1);
    ByteGrid copy(X + 1, Y + 1);
    {
        // copy(x, y) = view(x, Y - y) for every x and y, a row at a time: the top row comes first.
        const ByteView view(picture.bits, picture.bytesPerRow, picture.height);
        // With a height of 3, Y is 2 and copy row 2 comes from stored row 0, which turns a
        // bottom-up picture the right way up.
        for (std::int16_t y = Y; y >= 0; --y) {
            const auto from = view.row(Y - y);
            std::copy(from.begin(), from.end(), copy.row(y).begin());
        }
    }
    AccumulatingRegion accumulating;
    // The corner is read after the flip, so it is the picture's top-left byte. A caller cannot ask
    // for key 0, but gets it when that byte is 0.
    if (key < 1) key = copy(0, 0);
    const int W = picture.bytesPerRow;
    for (int y = 0; y <= Y; ++y)
        ScanRow(y, W, [&](int x) { return static_cast<std::int32_t>(copy(x, y)) == key; }, accumulating, onRun);
    uniteIntoSurface(accumulating);
}

} // namespace

bool FastPathTakes(const platform::PictureDescription& picture) {
    return picture.bitsPerPixel == 8 && picture.bits != nullptr && picture.bytesPerRow >= 1 &&
           picture.height >= 1 && picture.bytesPerRow <= MaxIndexed && picture.height <= MaxIndexed;
}

void InitSurfaceCapture(platform::Form& form) {
    SurfaceRegion.emplace();
    form.setVisible(false);
}

void CreateSurfaceFromMask(platform::Form& form, std::int32_t& TransparentKey, const RowObserver& onRun) {
    CreateSurfaceFromPicture(form, form.pictureDescription(), TransparentKey, onRun);
}

void CreateSurfaceFromPicture(platform::Form& form, const platform::PictureDescription& picture,
                              std::int32_t& TransparentKey, const RowObserver& onRun) {
    if (!FastPathTakes(picture)) {
        // Starting from 0 makes the pixel scan take its key from the drawn corner pixel; the
        // caller's key is neither used nor changed.
        std::int32_t ownKey = 0;
        CreateSurfaceByPixels(form, ownKey, onRun);
        return;
    }
    scanStoredBytes(picture, TransparentKey, onRun);
}

void CreateSurfaceByPixels(platform::Form& form, std::int32_t& TransparentKey, const RowObserver& onRun) {
    AccumulatingRegion accumulating;
    const std::int16_t rows = pixelsFromTwips(std::int64_t{form.height()} * TwipsPerPixel);
    const std::int16_t columns = pixelsFromTwips(std::int64_t{form.width()} * TwipsPerPixel);
    if (TransparentKey < 1) TransparentKey = static_cast<std::int32_t>(form.drawnPixel(0, 0));
    const std::int32_t key = TransparentKey;
    for (int y = 0; y < rows; ++y)
        ScanRow(y, columns, [&](int x) { return static_cast<std::int32_t>(form.drawnPixel(x, y)) == key; },
                accumulating, onRun);
    uniteIntoSurface(accumulating);
}

void ApplySurface(platform::Form& form) {
    if (SurfaceRegion) form.setOutline(*SurfaceRegion);
}

void ReleaseSurfaceCapture(platform::Form& form) {
    ApplySurface(form);
    form.setVisible(true);
}

} // namespace shape
