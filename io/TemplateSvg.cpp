/*
 * Builds the SVG document as one growing string: the paths first, then the bars, then the texts,
 * so that later elements are painted over earlier ones. Small lookups turn a line's kind, ink and
 * pen into class, colour and stroke width. Every measure taken from the drawing goes through
 * Number, which appends to the same string without consulting the locale. Nothing is kept between
 * calls.
 */
#include "TemplateSvg.h"
#include "XmlText.h"

#include <charconv>
#include <cmath>

namespace ostivo {

namespace {

// A coordinate to the millionth of a millimetre, which keeps a fit of huge arcs exact; "-0"
// written as "0".
void Number(std::string& out, double value) {
    // An infinity or a NaN would come out as a word that SVG does not read as a number, so it
    // becomes 0.
    if (!std::isfinite(value)) {
        value = 0;
    }
    // From 1e12 on, neighbouring doubles lie more than 0.0001 apart, so rounding to a millionth
    // has nothing left to round.
    const double rounded = std::fabs(value) < 1e12 ? std::round(value * 1e6) / 1e6 : value;
    char buffer[64];
    // For example, -0.0000004 rounds to -0, which compares equal to 0 and is replaced by 0.0, so
    // no sign is printed.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded,
                                      std::chars_format::fixed, 6);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // Trailing zeros say nothing.
    while (text.size() > 1 && text.back() == '0') {
        text.remove_suffix(1);
    }
    // Six decimals are always asked for, so the trimming stops at the point at the latest:
    // 12.500000 ends as 12.5, while 100.000000 ends as "100." and loses only the point here.
    if (text.back() == '.') {
        text.remove_suffix(1);
    }
    out += text;
}

const char* ClassOf(LineKind kind) {
    switch (kind) {
        case LineKind::Cut:
            return "cut";
        case LineKind::Guide:
            return "guide";
        case LineKind::Mark:
            return "mark";
        case LineKind::Fold:
            return "fold";
        case LineKind::Plain:
            break;
    }
    return "plain";
}

const char* ColourOf(Ink ink) {
    switch (ink) {
        case Ink::Dimension:
            return "#004ca3";
        case Ink::Cut:
            return "#d00000";
        case Ink::Black:
            break;
    }
    return "#000000";
}

// Stroke widths in millimetres. A hairline gets a fixed 0.1 here and so scales with the drawing.
double WidthOf(Pen pen) {
    switch (pen) {
        case Pen::Outline:
            return 0.35;
        case Pen::Cut:
            return 0.25;
        case Pen::Thin:
            return 0.18;
        case Pen::Hairline:
        case Pen::Fine:
            break;
    }
    return 0.1;
}

}  // namespace

std::string TemplateSvg(const Drawing& d) {
    std::string out;
    out.reserve(4096 + d.paths.size() * 256);
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "version=\"1.1\" width=\"";
    Number(out, d.width);
    out += "mm\" height=\"";
    Number(out, d.height);
    out += "mm\" viewBox=\"0 0 ";
    Number(out, d.width);
    out += ' ';
    Number(out, d.height);
    out += "\">\n<title>Ostivo cone templates</title>\n";
    for (const Path& path : d.paths) {
        // Fewer than two points make no line, and an empty list would leave the path data as a
        // bare "M".
        if (path.points.size() < 2) {
            continue;
        }
        out += "<g class=\"";
        out += ClassOf(path.kind);
        out += "\" fill=\"none\" stroke=\"";
        out += ColourOf(path.ink);
        out += "\" stroke-width=\"";
        Number(out, WidthOf(path.pen));
        out += '"';
        // An empty pattern means a solid line, which is what SVG draws without the attribute.
        if (const auto dashes = DashPattern(path); !dashes.empty()) {
            out += " stroke-dasharray=\"";
            for (std::size_t i = 0; i < dashes.size(); ++i) {
                if (i > 0) {
                    out += ',';
                }
                Number(out, dashes[i]);
            }
            out += '"';
        }
        out += "><path d=\"M";
        for (std::size_t i = 0; i < path.points.size(); ++i) {
            if (i > 0) {
                out += " L";
            }
            Number(out, path.points[i].x);
            out += ',';
            Number(out, path.points[i].y);
        }
        // "Z" draws the last edge back to the first point, so a closed path need not repeat that
        // point.
        out += path.closed ? " Z\"/></g>\n" : "\"/></g>\n";
    }
    for (const Bar& bar : d.bars) {
        out += "<rect x=\"";
        Number(out, bar.topLeft.x);
        out += "\" y=\"";
        Number(out, bar.topLeft.y);
        out += "\" width=\"";
        Number(out, bar.width);
        out += "\" height=\"";
        Number(out, bar.height);
        out += "\" fill=\"#000000\"/>\n";
    }
    for (const Text& text : d.texts) {
        const double size = text.size > 0 ? text.size : 3.5;
        // The baseline from the box's edge the text is aligned by, as a sans-serif face has it.
        double y = text.at.y;
        // SVG's y is the baseline, not a box edge: with size 10 and y 50, Top gives 58, Middle
        // 53.5 and Bottom 48.
        if (text.down == Down::Top) {
            y += 0.8 * size;
        } else if (text.down == Down::Middle) {
            y += 0.35 * size;
        } else {
            y -= 0.2 * size;
        }
        out += "<text class=\"text\" x=\"";
        Number(out, text.at.x);
        out += "\" y=\"";
        Number(out, y);
        out += "\" font-family=\"sans-serif\" font-size=\"";
        Number(out, size);
        out += '"';
        if (text.bold) {
            out += " font-weight=\"bold\"";
        }
        if (text.across != Across::Left) {
            out +=
                text.across == Across::Centre ? " text-anchor=\"middle\"" : " text-anchor=\"end\"";
        }
        out += " fill=\"";
        out += ColourOf(text.ink);
        out += "\">";
        // The one free string in the document; an unescaped "&" or "<" in it would make the XML
        // unreadable.
        out += XmlEscaped(text.text);
        out += "</text>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace ostivo
