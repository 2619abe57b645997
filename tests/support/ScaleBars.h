#pragma once

#include <QImage>
#include <cstdlib>
#include <vector>

namespace ostivo {

// The scale bars on a page rendered at `dpi` in grey: the solid dark bars at least 1.5 mm tall
// and 10 mm long, their lengths in millimetres, top to bottom.
inline std::vector<double> ScaleBars(const QImage& page, int dpi) {
    const int tall = static_cast<int>(dpi * 1.5 / 25.4);
    const int longest = static_cast<int>(dpi * 10 / 25.4);
    struct Run {
        int start;
        int end;
        int rows;
    };
    std::vector<Run> open;
    std::vector<double> bars;
    for (int y = 0; y < page.height(); ++y) {
        std::vector<Run> runs;
        const uchar* row = page.constScanLine(y);
        for (int x = 0; x < page.width();) {
            if (row[x] >= 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < page.width() && row[x] < 128) {
                ++x;
            }
            if (x - start >= longest) {
                runs.push_back({start, x, 1});
            }
        }
        for (Run& run : runs) {
            for (const Run& before : open) {
                if (std::abs(before.start - run.start) <= 1 &&
                    std::abs(before.end - run.end) <= 1) {
                    run.rows = before.rows + 1;
                }
            }
            if (run.rows == tall) {  // counted once, when it first is tall enough
                bars.push_back((run.end - run.start) * 25.4 / dpi);
            }
        }
        open = runs;
    }
    return bars;
}

}  // namespace ostivo
