#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// An sRGB colour, components 0..1.
struct Color {
    double red{0};
    double green{0};
    double blue{0};
    double alpha{1};

    static Color blackColor() { return {0, 0, 0, 1}; }
    static Color whiteColor() { return {1, 1, 1, 1}; }
    static Color clearColor() { return {0, 0, 0, 0}; }
    static Color redColor() { return {1, 0, 0, 1}; }
    static Color greenColor() { return {0, 1, 0, 1}; }
    static Color blueColor() { return {0, 0, 1, 1}; }
    static Color yellowColor() { return {1, 1, 0, 1}; }
    static Color orangeColor() { return {1, 0.5, 0, 1}; }
    static Color grayColor() { return {0.5, 0.5, 0.5, 1}; }
    static Color darkGrayColor() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
    static Color lightGrayColor() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static Color textColor() { return blackColor(); }
    static Color systemRed() { return {1.0, 59 / 255.0, 48 / 255.0, 1}; }
    static Color systemGreen() { return {52 / 255.0, 199 / 255.0, 89 / 255.0, 1}; }
    static Color systemBlue() { return {0, 122 / 255.0, 1.0, 1}; }
    static Color systemYellow() { return {1.0, 204 / 255.0, 0, 1}; }
    static Color systemOrange() { return {1.0, 149 / 255.0, 0, 1}; }
    static Color systemGray() { return {142 / 255.0, 142 / 255.0, 147 / 255.0, 1}; }

    Color withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
    // fraction 0 gives this colour, 1 gives `with`; every component is mixed.
    Color blended(double fraction, const Color& with) const;

    // The defaults form: exactly 32 bytes, red, green, blue, alpha as big-endian
    // IEEE-754 doubles. Any other length reads as no colour.
    std::vector<uint8_t> archived() const;
    static std::optional<Color> fromArchive(const std::vector<uint8_t>& bytes);

    bool operator==(const Color&) const = default;
};
