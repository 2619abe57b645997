#pragma once

#include <optional>
#include <variant>

namespace ostivo {

// How the picture window sizes itself and its picture box for a drawing, and the user scale of
// the box: 1.3 tuned lengths across, as many millimetres down as keep both axes alike.
struct PictureScale {
    double windowWidth = 0;  // twips
    double boxWidth = 0;     // twips
    float scaleWidth = 0;    // millimetres across the picture box
    float scaleHeight = 0;   // millimetres down the picture box
    float yc = 0;            // the middle of the box's height
};

enum class PictureProblem {
    NoTunedLength,        // zero or negative: no scale at all
    TunedLengthTooSmall,  // so small that the scale rounds to zero
    ScreenTooNarrow,
    OutOfRange,  // a scale beyond single precision
};

// Whether a tuned length gives a scale at all, before any window is opened for it.
std::optional<PictureProblem> TunedLengthProblem(double tunedLength);

// The sizes on a screen `screenWidth` twips wide, for a picture box `boxHeight` twips high.
std::variant<PictureScale, PictureProblem> ScalePicture(double tunedLength, double screenWidth,
                                                        double boxHeight);

}  // namespace ostivo
