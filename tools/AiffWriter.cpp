/*
 * Assembles the whole AIFF file in memory and writes it in one go, so each chunk size is computed
 * from the sample count before its data exists. Numbers go through put16 and put32, which emit the
 * high byte first as the format requires.
 */
#include "AiffWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

void put16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

void putTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

std::vector<unsigned char> AiffWriter::extended(double value) {
    std::vector<unsigned char> bytes(10, 0);
    if (value <= 0)
        return bytes;
    int exponent = 0;
    const double fraction =
        std::frexp(value, &exponent); // value = fraction * 2^exponent, fraction in [0.5, 1)
    // For 44100, frexp gives exponent 16, so the stored exponent is 16 - 1 + 16383 = 16398, or
    // 0x400E.
    const uint16_t biased = uint16_t(exponent - 1 + 16383);
    // A fraction of at least 0.5 sets the top bit, which this format stores explicitly.
    const uint64_t mantissa = uint64_t(std::ldexp(fraction, 64));
    bytes[0] = uint8_t(biased >> 8);
    bytes[1] = uint8_t(biased);
    for (int i = 0; i < 8; ++i)
        bytes[2 + i] = uint8_t(mantissa >> (56 - 8 * i));
    return bytes;
}

bool AiffWriter::write(const std::string& path, const std::vector<double>& samples, int sampleRate) {
    const uint32_t frames = uint32_t(samples.size());
    std::vector<unsigned char> out;
    out.reserve(54 + frames * 2);
    putTag(out, "FORM");
    // Excludes the eight bytes of the FORM header itself: one frame gives 4 + 26 + 18 = 48.
    put32(out, 4 + (8 + 18) + (8 + 8 + frames * 2));
    putTag(out, "AIFF");
    putTag(out, "COMM");
    put32(out, 18);
    put16(out, 1);
    put32(out, frames);
    put16(out, 16);
    const auto rate = extended(sampleRate);
    out.insert(out.end(), rate.begin(), rate.end());
    putTag(out, "SSND");
    put32(out, 8 + frames * 2);
    put32(out, 0);
    put32(out, 0);
    for (double s : samples) {
        const double clipped = std::clamp(s, -1.0, 1.0);
        put16(out, uint16_t(int16_t(std::lround(clipped * 32767.0))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // A failed open also leaves the stream false here.
    return bool(file);
}
