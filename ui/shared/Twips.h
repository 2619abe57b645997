#pragma once

#include <QRect>

namespace ostivo {

// Window layouts are given in twips: 1440 to the inch, 15 to the pixel at 96 dots per inch.
// Qt's device-independent pixels are pixels at 96 dots per inch, so high-DPI scaling keeps the
// proportions.
inline constexpr int kTwipsPerPixel = 15;

constexpr int Px(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// left, top, width x height in twips.
constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace ostivo
