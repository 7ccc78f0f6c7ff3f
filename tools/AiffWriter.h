#pragma once

#include <string>
#include <vector>

// Writes mono 16-bit PCM AIFF files (FORM/AIFF with COMM and SSND chunks).
class AiffWriter {
public:
    // Samples in -1..1; values outside are clipped. False when the file cannot be written.
    static bool write(const std::string& path, const std::vector<double>& samples, int sampleRate);
    // The 80-bit IEEE-754 extended number that AIFF uses for the sample rate.
    static std::vector<unsigned char> extended(double value);
};
