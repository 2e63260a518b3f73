/*
 * Draws small pictures into an in-memory RGB raster and encodes them as PNG bytes without an image
 * library. Avatars and photos take their colours and shapes from a SHA-1 digest of a prefixed
 * name, and maps take theirs from the coordinates. Each function paints into a Raster and then
 * calls png(), which packs the pixels into scanlines, compresses them with qCompress and wraps
 * them in IHDR, IDAT and IEND chunks with their CRCs. Nothing random or time-dependent is read, so
 * equal inputs give byte-identical output.
 */
#include "artwork.h"

#include <QCryptographicHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

struct Rgb
{
    unsigned char r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t)
{
    // Blends each channel linearly and truncates the result: x 100, y 200 and t 0.25 give 125,
    // while t 0 gives a and t 1 gives b.
    const auto channel = [t](int x, int y) { return static_cast<unsigned char>(x + (y - x) * t); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// Converts HSV to RGB, with saturation and value in 0..1. The hue is wrapped below 360 and cut
// into 60-degree sectors, and int(h) picks the sector, so sector 5 falls to default. Hue 120,
// saturation 1 and value 1 give h 2 and x 0, which is pure green (0, 255, 0).
Rgb fromHsv(double hue, double saturation, double value)
{
    const double c = value * saturation;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (int(h)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    const double m = value - c;
    return {static_cast<unsigned char>((r + m) * 255), static_cast<unsigned char>((g + m) * 255),
            static_cast<unsigned char>((b + m) * 255)};
}

// An RGB picture in memory with the few drawing operations the artwork needs.
class Raster
{
public:
    // Pixels are kept row-major, one Rgb per pixel, all starting as fill.
    Raster(int width, int height, Rgb fill)
        : m_width(width)
        , m_height(height)
        , m_pixels(size_t(width) * size_t(height), fill)
    {}

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Writes outside the raster are dropped, so shapes may overhang its edges.
    void set(int x, int y, Rgb colour)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_pixels[size_t(y) * size_t(m_width) + size_t(x)] = colour;
    }
    // Clips the rectangle to the raster before looping, so negative x or y and overlong w or h are
    // allowed.
    void fillRect(int x, int y, int w, int h, Rgb colour)
    {
        for (int row = std::max(0, y); row < std::min(m_height, y + h); ++row) {
            for (int col = std::max(0, x); col < std::min(m_width, x + w); ++col)
                m_pixels[size_t(row) * size_t(m_width) + size_t(col)] = colour;
        }
    }
    // Covers every point within radius of the centre and leaves clipping to set.
    void fillCircle(int cx, int cy, int radius, Rgb colour)
    {
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                    set(x, y, colour);
            }
        }
    }

    QByteArray png() const;

private:
    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

// Computes the CRC-32 that PNG chunks carry, byte by byte, using a 256-entry table that is built
// once on the first call.
quint32 crc32(const QByteArray &bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// PNG stores integers most significant byte first; each char keeps the low 8 bits of its shift.
void appendBigEndian(QByteArray &out, quint32 value)
{
    out += char(value >> 24);
    out += char(value >> 16);
    out += char(value >> 8);
    out += char(value);
}

// The length counts the data only, while the CRC covers the four type bytes and the data.
void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendBigEndian(out, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out += typed;
    appendBigEndian(out, crc32(typed));
}

QByteArray Raster::png() const
{
    QByteArray header;
    appendBigEndian(header, quint32(m_width));
    appendBigEndian(header, quint32(m_height));
    header += char(8); // bits per channel
    header += char(2); // truecolour
    header += QByteArray(3, '\0'); // deflate, adaptive filtering, no interlace

    QByteArray scanlines;
    scanlines.reserve(m_height * (1 + 3 * m_width));
    for (int y = 0; y < m_height; ++y) {
        scanlines += '\0'; // no filter
        // Each row is a zero filter byte followed by 3 * width bytes copied straight from
        // m_pixels. This relies on Rgb being packed into 3 bytes, which the static_assert after
        // this namespace checks.
        scanlines.append(reinterpret_cast<const char *>(&m_pixels[size_t(y) * size_t(m_width)]),
                         3 * m_width);
    }
    // qCompress writes the length before the zlib stream; PNG wants the stream alone.
    const QByteArray compressed = qCompress(scanlines, 6).mid(4);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

// The digest is 20 bytes. The prefixes the callers add give an avatar and a photo for the same id
// different digests.
QByteArray digestOf(const QString &name)
{
    return QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
}

// The index wraps modulo the digest size, so any index is valid.
int byteAt(const QByteArray &digest, int index)
{
    return static_cast<unsigned char>(digest.at(index % digest.size()));
}

} // namespace

static_assert(sizeof(Rgb) == 3, "pixels are stored as packed RGB");

namespace Artwork {

QByteArray avatar(const QString &userId)
{
    const QByteArray digest = digestOf(QStringLiteral("avatar:") + userId);
    // The hue comes from the first byte: 128 gives 180 degrees.
    const double hue = byteAt(digest, 0) * 360.0 / 256.0;
    Raster raster(50, 50, fromHsv(hue, 0.25, 0.96));
    const Rgb ink = fromHsv(hue, 0.65, 0.62);
    // Lays out a 5 x 3 grid of 8-pixel cells, each drawn when its byte is odd and mirrored onto
    // columns 4 to 2, so column 2 mirrors onto itself. Five columns of 8 starting at x 5 end at
    // 45, leaving a 5-pixel margin on each side of 50.
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (byteAt(digest, 1 + row * 3 + col) % 2 == 0)
                continue;
            raster.fillRect(5 + col * 8, 5 + row * 8, 8, 8, ink);
            raster.fillRect(5 + (4 - col) * 8, 5 + row * 8, 8, 8, ink);
        }
    }
    return raster.png();
}

QByteArray photo(const QString &pictureId, int width, int height)
{
    const QByteArray digest = digestOf(QStringLiteral("photo:") + pictureId);
    const double hue = byteAt(digest, 0) * 360.0 / 256.0;
    const Rgb skyTop = fromHsv(hue, 0.55, 0.85);
    const Rgb skyBottom = fromHsv(hue + 40, 0.25, 1.0);
    Raster raster(width, height, skyTop);
    // The sky fades row by row from skyTop toward skyBottom, with t equal to y / height.
    for (int y = 0; y < height; ++y)
        raster.fillRect(0, y, width, 1, mix(skyTop, skyBottom, double(y) / height));

    // The sun's centre lies 20 to 79 percent across and 15 to 39 percent down. For example, byte
    // 130 gives 130 % 60 = 10, so 30 percent, which is x 60 in a width of 200.
    const int sunX = width * (20 + byteAt(digest, 1) % 60) / 100;
    const int sunY = height * (15 + byteAt(digest, 2) % 25) / 100;
    raster.fillCircle(sunX, sunY, std::max(3, height / 9), fromHsv(45, 0.6, 1.0));

    // Two ranges of hills, the nearer one darker.
    for (int layer = 0; layer < 2; ++layer) {
        // Layer 0 sits at 55 percent of the height with an 8 percent swing, and layer 1 sits at 70
        // percent with an 11 percent swing. Layer 1 is painted later, over layer 0. Each column is
        // filled from the curve down to the bottom, and waves gives 1.5, 2.5 or 3.5 periods across
        // the width.
        const Rgb hill = fromHsv(hue + 120 + layer * 20, 0.45, 0.65 - layer * 0.25);
        const double phase = byteAt(digest, 3 + layer) / 40.0;
        const double waves = 1.5 + byteAt(digest, 5 + layer) % 3;
        const double base = height * (0.55 + layer * 0.15);
        for (int x = 0; x < width; ++x) {
            const double top = base
                - std::sin(phase + waves * 6.2832 * x / width) * height * (0.08 + layer * 0.03);
            raster.fillRect(x, int(top), 1, height - int(top), hill);
        }
    }
    return raster.png();
}

QByteArray map(double longitude, double latitude, int zoom, int width, int height)
{
    Raster raster(width, height, {238, 234, 222});
    const Rgb road{255, 255, 255};
    const Rgb edge{205, 200, 188};
    const Rgb park{200, 228, 190};
    const Rgb water{170, 205, 235};

    // Blocks scroll with the position, so that different points get different maps.
    const int block = 24 + zoom * 2;
    // The block size grows with zoom, so zoom 3 gives 30. The offset shifts the grid: longitude
    // 116.40123 gives 1164012.3 mod 30, which is 12, so roads start at x -12 and show at 18, 48
    // and so on.
    const int offsetX = int(std::fmod(std::fabs(longitude) * 10000, block));
    const int offsetY = int(std::fmod(std::fabs(latitude) * 10000, block));
    // (x + offsetX) / block numbers the columns from 0; every fifth column, starting at number 2,
    // becomes a park inset 4 pixels on each side.
    for (int x = -offsetX; x < width; x += block) {
        if (((x + offsetX) / block) % 5 == 2)
            raster.fillRect(x + 4, 0, block - 8, height, park);
    }
    // The river is painted after the parks and before the roads, so the roads cross it. Its band
    // is at least 6 pixels thick.
    for (int x = 0; x < width; ++x) {
        const int river = int(height * 0.7 + std::sin(x / 40.0 + latitude) * height * 0.08);
        raster.fillRect(x, river, 1, std::max(6, height / 14), water);
    }
    for (int x = -offsetX; x < width; x += block) {
        // Every fourth road is 5 pixels wide and the rest are 2. Each road is laid over an edge
        // that is one pixel wider on both sides.
        const int thick = ((x + offsetX) / block) % 4 == 0 ? 5 : 2;
        raster.fillRect(x - 1, 0, thick + 2, height, edge);
        raster.fillRect(x, 0, thick, height, road);
    }
    for (int y = -offsetY; y < height; y += block) {
        const int thick = ((y + offsetY) / block) % 4 == 0 ? 5 : 2;
        raster.fillRect(0, y - 1, width, thick + 2, edge);
        raster.fillRect(0, y, width, thick, road);
    }

    // The marker: a red pin with a white dot, its point on the position.
    const int cx = width / 2;
    const int cy = height / 2;
    const Rgb red{214, 48, 49};
    // The pin's point is a triangle 12 rows tall that narrows from 12 pixels to 1, with its last
    // row just above cy. The head is a circle 18 pixels higher.
    for (int row = 0; row < 12; ++row)
        raster.fillRect(cx - (12 - row) / 2, cy - 12 + row, 12 - row, 1, red);
    raster.fillCircle(cx, cy - 18, 9, red);
    raster.fillCircle(cx, cy - 18, 3, {255, 255, 255});
    return raster.png();
}

} // namespace Artwork
