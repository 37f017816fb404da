#pragma once
// The shaped window: cuts a frameless window to the outline of its mask picture and lets the
// user drag the game window by its knobs. The outline is the union of one-pixel-high runs of
// pixels that differ from a key value, read from an 8-bit picture's stored bytes in place (the
// fast path) or, for any other picture, from the window's drawn pixels one at a time.
#include "platform/Form.h"
#include "platform/Picture.h"
#include "platform/Region.h"
#include "shape/RowScan.h"

#include <cstdint>
#include <optional>

namespace shape {

// The region under construction; handed to the window by ApplySurface.
extern std::optional<platform::Region> SurfaceRegion;

// Starts an empty region and hides the window.
void InitSurfaceCapture(platform::Form& form);
// Unites the runs of the window's picture into SurfaceRegion. A key of 0 or less is replaced by
// the top-left pixel's value and written back; the fallback leaves the caller's key alone.
void CreateSurfaceFromMask(platform::Form& form, std::int32_t& TransparentKey, const RowObserver& onRun = {});
// The same from a given picture description (what GetObjectA reported for the window's picture).
void CreateSurfaceFromPicture(platform::Form& form, const platform::PictureDescription& picture,
                              std::int32_t& TransparentKey, const RowObserver& onRun = {});
// The fallback: the window's drawn pixels, over the window's size.
void CreateSurfaceByPixels(platform::Form& form, std::int32_t& TransparentKey, const RowObserver& onRun = {});
// Gives SurfaceRegion to the window as its outline.
void ApplySurface(platform::Form& form);
// ApplySurface, then shows the window: the outline is in place before it shows.
void ReleaseSurfaceCapture(platform::Form& form);

// Whether a picture can be read in place: 8 bits a pixel, bytes present, at most 32,768 rows of
// at most 32,768 bytes (the copy's indexes are 16-bit).
bool FastPathTakes(const platform::PictureDescription& picture);

} // namespace shape
