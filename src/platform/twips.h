#pragma once
// Window geometry is designed in twips (1440 per inch); the screen has 96 pixels per inch, so
// one pixel is 15 twips. Colours are the platform's 0x00BBGGRR long values.

#include <QColor>
#include <QRect>
#include <cstdint>

namespace velmora {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kTwipsPerInch = 1440;

constexpr int twipsToPixels(int twips) {
    // Rounded to the nearest pixel, halves away from zero.
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// RGB(r, g, b) of the platform: red in the low byte.
constexpr std::uint32_t rgbValue(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red & 0xFF) | static_cast<std::uint32_t>(green & 0xFF) << 8 |
           static_cast<std::uint32_t>(blue & 0xFF) << 16;
}

inline QColor colorFromRgbValue(std::uint32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline std::uint32_t rgbValueOf(const QColor& color) {
    return rgbValue(color.red(), color.green(), color.blue());
}

} // namespace velmora
