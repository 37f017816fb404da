/*
 * Turns BMP files, index arrays and ARGB images into one shared form: padded bottom-up rows as a
 * BMP stores them, plus a decoded top-down ARGB image. Each factory fills a Data block, runs
 * decodeImage on it once and then hands it to a Picture as const, so copies can share it without
 * copying pixels. The getters read that block, and most of them answer with zeros or an empty
 * image when there is none.
 */
#include "platform/Picture.h"

#include <cstring>

namespace platform {

// Holds the pixels twice: the stored rows serve description(), the decoded image serves rgb() and
// image().
struct Picture::Data {
    int width = 0;       // px
    int height = 0;      // px
    int bits = 0;        // bits a pixel: 8 or 24
    int rowBytes = 0;    // stored row length, padded to 4 bytes
    std::vector<std::uint8_t> stored;   // rows bottom-up, as in the BMP
    std::vector<std::uint32_t> palette; // 0xRRGGBB, 8-bit pictures
    Image image;                        // opaque ARGB, top-down
};

namespace {

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Rounds the row's bits up to whole 32-bit words. Five pixels at 24 bits are 120 bits: (120 + 31)
// / 32 = 4 words, so 16 bytes, of which 15 hold pixels.
int paddedRow(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// Needs size, depth, stored rows and palette to be set first. Row y of the image comes from stored
// row height - 1 - y, which turns the picture upright.
void decodeImage(Picture::Data& d) {
    d.image = Image(d.width, d.height);
    for (int y = 0; y < d.height; ++y) {
        const std::uint8_t* row = d.stored.data() + static_cast<std::size_t>(d.height - 1 - y) * static_cast<std::size_t>(d.rowBytes);
        for (int x = 0; x < d.width; ++x) {
            std::uint32_t rgb;
            if (d.bits == 8) {
                std::uint8_t i = row[x];
                // An index past the palette's end gives black instead of reading outside it.
                rgb = i < d.palette.size() ? d.palette[i] : 0;
            } else {
                // BMP stores the bytes of a 24-bit pixel as blue, green, red.
                const std::uint8_t* p = row + 3 * x;
                rgb = static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
            }
            d.image.at(x, y) = 0xFF000000u | rgb;
        }
    }
}
} // namespace

std::optional<Picture> Picture::fromBmp(std::span<const std::uint8_t> bmp) {
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the fixed fields read
    // below lie inside the data.
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return std::nullopt;
    const std::uint32_t offset = le32(bmp, 10);
    const std::uint32_t header = le32(bmp, 14);
    if (header < 40 || 14u + header > bmp.size()) return std::nullopt;
    const auto width = static_cast<std::int32_t>(le32(bmp, 18));
    auto height = static_cast<std::int32_t>(le32(bmp, 22));
    const int bits = le16(bmp, 28);
    const std::uint32_t compression = le32(bmp, 30);
    std::uint32_t colours = le32(bmp, 46);
    // A negative height marks a BMP whose rows run from the top down.
    bool topDown = height < 0;
    if (topDown) height = -height;
    // The upper limit also keeps the row arithmetic within int: 32768 pixels at 24 bits are 786432
    // bits.
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768) return std::nullopt;
    if ((bits != 8 && bits != 24) || compression != 0) return std::nullopt;

    auto d = std::make_shared<Data>();
    d->width = width;
    d->height = height;
    d->bits = bits;
    d->rowBytes = paddedRow(width, bits);
    const std::size_t size = static_cast<std::size_t>(d->rowBytes) * static_cast<std::size_t>(height);
    // Subtracting after the first test avoids a sum that could overflow; from here all pixel rows
    // are known to be present.
    if (offset > bmp.size() || bmp.size() - offset < size) return std::nullopt;
    if (bits == 8) {
        // A count of 0 means the full 256 entries in a BMP header.
        if (colours == 0 || colours > 256) colours = 256;
        const std::size_t table = 14u + header;
        // The palette has to end before the pixels start, and that offset lies within the data, so
        // the loop below reads no byte outside it.
        if (table + 4u * colours > offset) return std::nullopt;
        // Full size whatever the count, so indexes without a colour of their own decode to black.
        d->palette.resize(256, 0);
        for (std::uint32_t i = 0; i < colours; ++i) {
            std::size_t at = table + 4u * i; // B, G, R, reserved
            d->palette[i] = static_cast<std::uint32_t>(bmp[at + 2]) << 16 |
                            static_cast<std::uint32_t>(bmp[at + 1]) << 8 | bmp[at];
        }
    }
    d->stored.resize(size);
    for (int r = 0; r < height; ++r) {
        // Stored rows are bottom-up either way. With height 3, a top-down file supplies its rows
        // 2, 1, 0 in that order.
        int from = topDown ? height - 1 - r : r;
        std::memcpy(d->stored.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(d->rowBytes),
                    bmp.data() + offset + static_cast<std::size_t>(from) * static_cast<std::size_t>(d->rowBytes),
                    static_cast<std::size_t>(d->rowBytes));
    }
    decodeImage(*d);
    Picture p;
    p.data_ = std::move(d);
    return p;
}

// The caller must supply at least width × height indexes, without row padding; their count is not
// checked. Padding bytes in the stored rows stay 0.
Picture Picture::fromIndexes(int width, int height, std::span<const std::uint8_t> topDown,
                             std::span<const std::uint32_t> paletteRgb) {
    auto d = std::make_shared<Data>();
    d->width = width;
    d->height = height;
    d->bits = 8;
    d->rowBytes = paddedRow(width, 8);
    d->stored.assign(static_cast<std::size_t>(d->rowBytes) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            d->stored[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(d->rowBytes) + static_cast<std::size_t>(x)] =
                topDown[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    d->palette.assign(256, 0);
    // Entries past 256 are ignored, and the top byte is dropped so that only RGB remains.
    for (std::size_t i = 0; i < paletteRgb.size() && i < 256; ++i) d->palette[i] = paletteRgb[i] & 0xFFFFFFu;
    decodeImage(*d);
    Picture p;
    p.data_ = std::move(d);
    return p;
}

// Alpha is lost: only three bytes a pixel are stored, and decoding makes every pixel opaque.
Picture Picture::fromImage(const Image& image) {
    auto d = std::make_shared<Data>();
    d->width = image.width;
    d->height = image.height;
    d->bits = 24;
    d->rowBytes = paddedRow(image.width, 24);
    d->stored.assign(static_cast<std::size_t>(d->rowBytes) * static_cast<std::size_t>(image.height), 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t c = image.at(x, y);
            std::uint8_t* p = d->stored.data() + static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(d->rowBytes) + 3u * static_cast<std::size_t>(x);
            p[0] = static_cast<std::uint8_t>(c);
            p[1] = static_cast<std::uint8_t>(c >> 8);
            p[2] = static_cast<std::uint8_t>(c >> 16);
        }
    decodeImage(*d);
    Picture p;
    p.data_ = std::move(d);
    return p;
}

int Picture::width() const { return data_ ? data_->width : 0; }
int Picture::height() const { return data_ ? data_->height : 0; }
int Picture::bitsPerPixel() const { return data_ ? data_->bits : 0; }

// The bits pointer refers to the shared block, so it stays valid only while some Picture still
// holds that block.
PictureDescription Picture::description() const {
    if (!data_) return {};
    return {data_->height, data_->rowBytes, data_->width, static_cast<std::int16_t>(data_->bits), data_->stored.data()};
}

// Needs a picture and coordinates inside it; unlike the size getters it does not test for an empty
// one.
std::uint32_t Picture::rgb(int x, int y) const { return data_->image.at(x, y) & 0xFFFFFFu; }

const Image& Picture::image() const {
    // One lasting empty image, so that a reference can be returned without a picture.
    static const Image none;
    return data_ ? data_->image : none;
}

} // namespace platform
