#include "TemplateDxf.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Pi.h"
#include "TemplatePacking.h"
#include "TemplateSheets.h"

namespace ostivo {

namespace {

// dxflib's ASCII writer, into memory: its own flushes its file after every number, a system
// call each, which took most of the time of a file of thousands of points. The group codes and
// numbers are written exactly as it writes them.
class MemoryWriter : public DL_WriterA {
  public:
    explicit MemoryWriter(std::string& bytes) : DL_WriterA("", DL_Codes::AC1015), bytes_(bytes) {}

    void dxfReal(int gc, double value) const override {
        // Sixteen decimals, a point whatever the C locale, and the zeros after the first
        // decimal cut away.
        char text[400];
        std::snprintf(text, sizeof text, "%.16f", value);
        std::replace(text, text + std::strlen(text), ',', '.');
        const std::size_t length = std::strlen(text);
        bool dot = false;
        std::size_t end = 0;
        for (std::size_t i = 0; i < length; ++i) {
            if (text[i] == '.') {
                dot = true;
                end = i + 2;
            } else if (dot && text[i] != '0') {
                end = i + 1;
            }
        }
        if (end > 0 && end < length) {
            text[end] = '\0';
        }
        dxfString(gc, text);
    }
    void dxfInt(int gc, int value) const override { dxfString(gc, std::to_string(value)); }
    void dxfHex(int gc, int value) const override {
        char text[16];
        std::snprintf(text, sizeof text, "%0X", static_cast<unsigned>(value));
        dxfString(gc, text);
    }
    void dxfString(int gc, const char* value) const override {
        bytes_ += gc < 10 ? "  " : gc < 100 ? " " : "";
        bytes_ += std::to_string(gc);
        bytes_ += '\n';
        bytes_ += value;
        bytes_ += '\n';
    }
    void dxfString(int gc, const std::string& value) const override {
        dxfString(gc, value.c_str());
    }

  private:
    std::string& bytes_;
};

// A text as an AutoCAD 2000 TEXT entity holds it, in ASCII whatever the reader's code page: the
// degree sign as %%d (as \U+00B0 after a percent sign, which would make %%%), every other
// character beyond ASCII, and DEL, as \U+XXXX (one beyond the Basic Multilingual Plane as its two
// UTF-16 halves), a backslash as \U+005C so that it never starts an escape, a caret as "^ " and a
// control character in caret notation ("^J"), and a percent sign beside another as %%%, so that
// none reads as a control code.
std::string DxfText(std::string_view utf8) {
    std::string out;
    const auto escape = [&out](std::uint32_t unit) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(unit));
        out += "\\U+";
        out += hex;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // The code point, read as UTF-8; a byte that begins none stands for U+FFFD.
        std::uint32_t point = 0xFFFD;
        std::size_t length = 1;
        if (byte < 0x80) {
            point = byte;
        } else {
            const int more = byte >= 0xF8   ? 0
                             : byte >= 0xF0 ? 3
                             : byte >= 0xE0 ? 2
                             : byte >= 0xC0 ? 1
                                            : 0;
            if (more > 0 && i + static_cast<std::size_t>(more) < utf8.size()) {
                std::uint32_t value = byte & (0x3F >> more);
                bool whole = true;
                for (int k = 1; k <= more; ++k) {
                    const auto next =
                        static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
                    whole = whole && (next & 0xC0) == 0x80;
                    value = (value << 6) | (next & 0x3F);
                }
                if (whole && value <= 0x10FFFF) {
                    point = value;
                    length = static_cast<std::size_t>(more) + 1;
                }
            }
        }
        i += length;
        const bool afterPercent = !out.empty() && out.back() == '%';
        if (point == 0xB0 && !afterPercent) {
            out += "%%d";
        } else if (point == '%') {
            // A percent sign beside another is AutoCAD's literal one.
            out += afterPercent || utf8.substr(i).starts_with('%') ? "%%%" : "%";
        } else if (point == '^') {
            out += "^ ";
        } else if (point < 0x20) {
            out += '^';
            out += static_cast<char>(point + 0x40);
        } else if (point == '\\' || point >= 0x7F) {
            if (point >= 0x10000) {
                escape(0xD800 + ((point - 0x10000) >> 10));
                escape(0xDC00 + ((point - 0x10000) & 0x3FF));
            } else {
                escape(point);
            }
        } else {
            out += static_cast<char>(point);
        }
    }
    return out;
}

class Writer {
  public:
    Writer(DL_Dxf& dxf, DL_WriterA& out, double unit, double height)
        : dxf_(dxf), out_(out), unit_(unit), height_(height) {}

    // A point of the layout (mm, y down from its top) in the drawing's units, y up from its
    // bottom: every piece in the first quadrant.
    std::pair<double, double> At(double x, double y) const {
        return {x / unit_, (height_ - y) / unit_};
    }
    // A length of the layout in the drawing's units.
    double Length(double mm) const { return mm / unit_; }

    void Line(const char* layer, std::pair<double, double> a, std::pair<double, double> b) {
        dxf_.writeLine(out_, DL_LineData(a.first, a.second, 0, b.first, b.second, 0),
                       Attributes(layer));
    }
    // One polyline entity through the points (LWPOLYLINE in AutoCAD 2000), closed or open.
    template <typename Points>
    void Polyline(const char* layer, const Points& points, bool closed) {
        dxf_.writePolyline(
            out_, DL_PolylineData(static_cast<int>(points.size()), 0, 0, closed ? 1 : 0),
            Attributes(layer));
        // The vertices as AutoCAD 2000 has them (10 and 20 of each), each number the shortest
        // text that reads back to it: dxflib's own formatting of thousands of them would take
        // most of the file's time.
        char text[32];
        for (const auto& p : points) {
            for (const auto& [code, value] : {std::pair{10, p.first}, std::pair{20, p.second}}) {
                const auto made = std::to_chars(text, text + sizeof text, value);
                out_.dxfString(code, std::string(text, made.ptr));
            }
        }
        dxf_.writePolylineEnd(out_);
    }
    void Arc(std::pair<double, double> centre, double radius, double from, double to) {
        dxf_.writeArc(out_, DL_ArcData(centre.first, centre.second, 0, Length(radius), from, to),
                      Attributes("CUT"));
    }
    // Text with its base point at `at`: left aligned, or centred when `centred`.
    void Label(const char* layer, std::pair<double, double> at, double height,
               const std::string& text, bool centred = false) {
        dxf_.writeText(out_,
                       DL_TextData(at.first, at.second, 0, at.first, at.second, 0, Length(height),
                                   1, 0, centred ? 1 : 0, 0, DxfText(text), "Standard", 0),
                       Attributes(layer));
    }

  private:
    static DL_Attributes Attributes(const char* layer) {
        return DL_Attributes(layer, 256, -1, "BYLAYER", 1.0);
    }

    DL_Dxf& dxf_;
    DL_WriterA& out_;
    double unit_;
    double height_;
};

// A point at `radius` from the apex at `degrees` (y up, counterclockwise from +x).
std::pair<double, double> Polar(std::pair<double, double> apex, double radius, double degrees) {
    const double a = degrees * kPi / 180;
    return {apex.first + radius * std::cos(a), apex.second + radius * std::sin(a)};
}

// Arcs of a larger radius are written as the cut's polyline, whose chords stay within 0.01 mm of
// them: a reader's arithmetic on a centre kilometres away loses the millimetres.
constexpr double kLargestArc = 100000;  // mm

void WriteTables(DL_Dxf& dxf, DL_WriterA& out, double unit) {
    out.sectionTables();
    dxf.writeVPort(out);
    // Dash patterns in the drawing's units, as every output has them in millimetres.
    double dashed[] = {3 / unit, -1.5 / unit};
    double center[] = {8 / unit, -1.5 / unit, 1 / unit, -1.5 / unit};
    out.tableLinetypes(5);
    dxf.writeLinetype(out, DL_LinetypeData("BYBLOCK", "BYBLOCK", 0, 0, 0.0));
    dxf.writeLinetype(out, DL_LinetypeData("BYLAYER", "BYLAYER", 0, 0, 0.0));
    dxf.writeLinetype(out, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dxf.writeLinetype(out, DL_LinetypeData("DASHED", "Dashed __ __ __", 0, 2, 4.5 / unit, dashed));
    dxf.writeLinetype(out,
                      DL_LinetypeData("CENTER", "Center ____ _ ____ _", 0, 4, 12 / unit, center));
    out.tableEnd();
    // Colours a cutter's program tells apart: red cuts, blue guides and folds, magenta marks,
    // white (black) texts; lineweights in hundredths of a millimetre.
    const struct {
        const char* name;
        int colour;
        int weight;
        const char* type;
    } layers[] = {{"0", 7, 18, "CONTINUOUS"}, {"CUT", 1, 35, "CONTINUOUS"},
                  {"GUIDE", 5, 18, "CENTER"}, {"MARK", 6, 18, "CONTINUOUS"},
                  {"FOLD", 5, 18, "DASHED"},  {"TEXT", 7, 18, "CONTINUOUS"}};
    out.tableLayers(static_cast<int>(std::size(layers)));
    for (const auto& layer : layers) {
        dxf.writeLayer(out, DL_LayerData(layer.name, 0),
                       DL_Attributes("", layer.colour, layer.weight, layer.type, 1.0));
    }
    out.tableEnd();
    out.tableStyle(1);
    dxf.writeStyle(out, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    out.tableEnd();
    dxf.writeView(out);
    dxf.writeUcs(out);
    out.tableAppid(1);
    dxf.writeAppid(out, "ACAD");
    out.tableEnd();
    dxf.writeDimStyle(out, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(out);
    out.tableEnd();
    out.sectionEnd();
    out.sectionBlocks();
    for (const char* space : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(out, DL_BlockData(space, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(out, space);
    }
    out.sectionEnd();
}

void WritePiece(Writer& w, const PlacedPiece& placed, const TemplateOptions& options) {
    const Piece& piece = placed.piece;
    const Development& s = *placed.section;
    const double ox = placed.origin.x;
    const double oy = placed.origin.y;
    auto at = [&](const PatternPoint& p) { return w.At(ox + p.x, oy + p.y); };
    const bool lap = options.lap > 0;
    if (s.segment) {
        // A segment's cut edges and seams, lap included, as one closed polyline: thousands of
        // points a piece, which lines one by one would make a file ten times as long.
        std::vector<std::pair<double, double>> points;
        points.reserve(piece.cut.size());
        for (const PatternPoint& p : piece.cut) {
            points.push_back(at(p));
        }
        w.Polyline("CUT", points, true);
    } else if (s.tube || s.outer > kLargestArc) {
        // The rectangle or the polyline, lap included.
        const auto& cut = piece.cut;
        for (std::size_t i = 0; i < cut.size(); ++i) {
            w.Line("CUT", at(cut[i]), at(cut[(i + 1) % cut.size()]));
        }
    } else {
        const auto apex = at(piece.apex);
        const double from = piece.startAngle;
        const double to = piece.endAngle;
        w.Arc(apex, s.inner, from, to);
        w.Arc(apex, s.outer, from, to);
        // The edges' ends as the arcs' own: from the apex, at the arcs' angles.
        auto polar = [&](double r, double degrees) { return Polar(apex, w.Length(r), degrees); };
        w.Line("CUT", polar(s.inner, from), polar(s.outer, from));  // the left edge
        if (lap) {
            // Round the strip: out from the inner arc's end, along, back to the outer arc's.
            const auto innerLap = at(piece.lapCorners[1]);
            const auto outerLap = at(piece.lapCorners[2]);
            w.Line("CUT", polar(s.inner, to), innerLap);
            w.Line("CUT", innerLap, outerLap);
            w.Line("CUT", outerLap, polar(s.outer, to));
        } else {
            w.Line("CUT", polar(s.inner, to), polar(s.outer, to));
        }
    }
    if (lap) {
        w.Line("FOLD", at(piece.lapLine.front()), at(piece.lapLine.back()));
    }
    for (const auto& guide : piece.guides) {
        w.Line("GUIDE", at(guide.front()), at(guide.back()));
    }
    for (const auto& tick : piece.ticks) {
        w.Line("MARK", at(tick.front()), at(tick.back()));
    }
    for (const Piece::Mark& mark : piece.marks) {
        w.Label("MARK", at({mark.at.x, mark.at.y + 2.5}), 5, mark.text, true);
    }
    for (const Piece::Label& label : piece.labels) {
        w.Label("TEXT", at({label.at.x, label.at.y + (label.below ? 2.5 : 0)}), 2.5, label.text,
                true);
    }
    w.Label("TEXT", w.At(ox, oy - 7), 3.5, s.name);
    w.Label("TEXT", w.At(ox, oy - 2.5), 3.5,
            "piece " + std::to_string(piece.index) + " of " + std::to_string(s.segments));
}

}  // namespace

std::optional<std::string> TemplateDxf(const std::vector<Development>& sections,
                                       const TemplateOptions& options, bool inches,
                                       const SheetHeading& heading, const StockSheet& stock) {
    const auto placed = PlacePieces(sections, options);
    if (placed.empty()) {
        return std::nullopt;  // never an empty drawing
    }
    // The layout's height, to turn its y downwards into the drawing's upwards.
    double height = 0;
    for (const PlacedPiece& p : placed) {
        height = std::max(height, p.origin.y + ExtentOf(p.piece).height);
    }
    height += 10;
    std::string bytes;
    {
        DL_Dxf dxf;
        const auto out = std::make_unique<MemoryWriter>(bytes);
        dxf.writeHeader(*out);
        // Every text is ASCII (DxfText); the code page is said all the same, as readers of
        // AutoCAD 2000 files expect it.
        out->dxfString(9, "$DWGCODEPAGE");
        out->dxfString(3, "ANSI_1252");
        out->dxfString(9, "$INSUNITS");
        out->dxfInt(70, inches ? 1 : 4);
        out->dxfString(9, "$MEASUREMENT");
        out->dxfInt(70, inches ? 0 : 1);
        out->sectionEnd();
        const double unit = inches ? 25.4 : 1.0;
        WriteTables(dxf, *out, unit);
        out->sectionEntities();
        Writer writer(dxf, *out, unit, height);
        double y = 10;
        auto lines = TitleLines(heading, options, ".", inches);
        if (const auto material = MaterialLine(sections, options, stock, ".")) {
            lines.push_back(*material);
        }
        for (const std::string& line : lines) {
            writer.Label("TEXT", writer.At(10, y + 5), y == 10 ? 5 : 3.5, line);
            y += y == 10 ? 7.5 : 5.5;
        }
        for (const PlacedPiece& p : placed) {
            WritePiece(writer, p, options);
        }
        out->sectionEnd();
        dxf.writeObjects(*out);
        dxf.writeObjectsEnd(*out);
        out->dxfEOF();
    }
    return bytes;
}

}  // namespace ostivo
