/*
 * Describes an image as plain data: the kind says which of the other fields counts, and the
 * factories fill in just that one.
 */
#pragma once

#include "platform/core/Color.h"

#include <string>

// What an image shows, as a value; the Qt layer draws it.
struct Image {
    enum class Kind { None, Named, MiniIconForColor, MiniIconForTransparency };

    Kind kind{Kind::None};
    std::string name;
    // Read for MiniIconForColor only; other kinds leave the default.
    Color color;
    double transparency{0};
    bool isTemplate{false};

    static Image named(std::string name) {
        Image image;
        image.kind = Kind::Named;
        image.name = std::move(name);
        return image;
    }
    static Image miniIconForColor(const Color& color) {
        Image image;
        image.kind = Kind::MiniIconForColor;
        image.color = color;
        return image;
    }
    static Image miniIconForTransparency(double transparency) {
        Image image;
        image.kind = Kind::MiniIconForTransparency;
        image.transparency = transparency;
        return image;
    }

    bool isNone() const { return kind == Kind::None; }
    // Compares all fields, including those the kind does not use, so images built by the same
    // factory from equal arguments are equal.
    bool operator==(const Image&) const = default;
};
