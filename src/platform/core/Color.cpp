/*
 * Mixes colours and turns them into a fixed byte form and back. Writing and reading both go from
 * the most significant byte down, so the stored bytes do not depend on the machine's byte order
 * and a finite colour comes back bit for bit.
 */
#include "platform/core/Color.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

void appendBigEndian(std::vector<uint8_t>& bytes, double value) {
    uint64_t bits = std::bit_cast<uint64_t>(value);
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

double readBigEndian(const uint8_t* bytes) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | bytes[i];
    return std::bit_cast<double>(bits);
}

} // namespace

Color Color::blended(double fraction, const Color& with) const {
    // A fraction outside the range is pulled to the nearer end: 1.5 mixes as 1 and gives `with`.
    double f = std::clamp(fraction, 0.0, 1.0);
    auto mix = [f](double a, double b) { return a + (b - a) * f; };
    return {mix(red, with.red), mix(green, with.green), mix(blue, with.blue), mix(alpha, with.alpha)};
}

std::vector<uint8_t> Color::archived() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(32);
    for (double component : {red, green, blue, alpha})
        appendBigEndian(bytes, component);
    return bytes;
}

std::optional<Color> Color::fromArchive(const std::vector<uint8_t>& bytes) {
    // Checked first, as the reads below use fixed offsets up to byte 31.
    if (bytes.size() != 32)
        return std::nullopt;
    Color color{readBigEndian(&bytes[0]), readBigEndian(&bytes[8]), readBigEndian(&bytes[16]),
                readBigEndian(&bytes[24])};
    for (double component : {color.red, color.green, color.blue, color.alpha}) {
        // Bytes can spell an infinity or a NaN, which is refused; finite values outside 0..1 pass
        // unchanged.
        if (!std::isfinite(component))
            return std::nullopt;
    }
    return color;
}
