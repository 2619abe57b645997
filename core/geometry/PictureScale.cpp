/*
 * Derives the picture's window size and user scale from a tuned length and the screen, or names
 * the problem that prevents it. ScalePicture repeats the tuned length check itself, so it can be
 * called alone.
 */
#include "PictureScale.h"

#include "CheckedMath.h"
#include "NumberConventions.h"

namespace ostivo {

std::optional<PictureProblem> TunedLengthProblem(double tunedLength) {
    if (!(tunedLength > 0)) {
        return PictureProblem::NoTunedLength;
    }
    CheckedMath single;
    const float scaleWidth = single.ToSingle(1.3 * tunedLength);
    if (single.fault()) {
        return std::nullopt;  // too large: told once the window knows its sizes
    }
    if (!(scaleWidth > 0)) {
        return PictureProblem::TunedLengthTooSmall;
    }
    return std::nullopt;
}

std::variant<PictureScale, PictureProblem> ScalePicture(double tunedLength, double screenWidth,
                                                        double boxHeight) {
    if (const auto problem = TunedLengthProblem(tunedLength)) {
        return *problem;
    }
    PictureScale scale;
    scale.windowWidth = RoundTo(screenWidth * 0.8, 0);
    // A screen of 12000 twips gives a window of 9600 and a box of 9300; the test below keeps the
    // later division off zero.
    scale.boxWidth = RoundTo(scale.windowWidth - 300, 0);
    if (!(scale.boxWidth > 0) || !(boxHeight > 0)) {
        return PictureProblem::ScreenTooNarrow;
    }
    CheckedMath single;
    scale.scaleWidth = single.ToSingle(1.3 * tunedLength);
    scale.scaleHeight =
        single.ToSingle(static_cast<double>(scale.scaleWidth) * (boxHeight / scale.boxWidth));
    scale.yc = scale.scaleHeight / 2;
    // This one test covers both conversions, including the width overflow that TunedLengthProblem
    // lets through.
    if (single.fault()) {
        return PictureProblem::OutOfRange;
    }
    if (!(scale.scaleHeight > 0)) {
        return PictureProblem::TunedLengthTooSmall;
    }
    return scale;
}

}  // namespace ostivo
