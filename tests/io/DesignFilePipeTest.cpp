// The pipe as built in design files: written only once changed, read back exactly in any
// locale, and every bad value refused naming its key; files without it read and write as before.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <clocale>
#include <cstring>
#include <functional>

#include "DesignFile.h"

namespace ostivo {
namespace {

// Only the seven typed texts are set. Inputs are held as text, so the comma in "33,4" has to come
// back as a comma, and `pipe` stays an empty optional, which is what keeps "Pipe" out of the file.
DesignDocument AsTyped() {
    DesignDocument design;
    design.inputs = {"24", "167", "7500", "185", "35", "25", "33,4"};
    return design;
}

// Figures no short decimal writes exactly: a reader that rounds or takes a comma fails them.
DesignDocument WithPipe() {
    DesignDocument design = AsTyped();
    BuiltPipe pipe;
    // In doubles 0.1 + 0.2 is 0.30000000000000004, not 0.3, so a writer that drops digits is
    // caught. The locale test looks for exactly this text.
    pipe.changes.portDiameter = 0.1 + 0.2;
    // A part is its share, its length and its end diameter, the last two optional. The shares of a
    // section must add up to 1, as 1/3 + 2/3 do for L23. The refusal cases reach these parts by
    // index, so reordering them changes which section and part the expected messages name.
    pipe.changes.sections = {
        {"L01", {{1, std::nullopt, 41.0 / 3}}},
        {"L23", {{1.0 / 3, std::nullopt, std::nullopt}, {2.0 / 3, 123.456789012345678, 88.8}}},
        {"L67", {{1, 1e-3 * 123456.789, std::nullopt}}},
    };
    // The fields are at_mm, angle_deg, direction_deg, cuts, length_mm and largest_cut_deg, in that
    // order. The third bend has 0 cuts and a largest cut of 22.5 degrees; the case that removes
    // "largest_cut_deg" picks this bend for that reason.
    pipe.bends = {
        {300.25, 90, -45.5, 4, 120, 0},
        {812.0 / 7, 33.3, 180, 1, 0, 0},
        {1000, 60, 90, 0, 200, 22.5},  // by its largest cut
    };
    // 0.1 * 3 also comes out as 0.30000000000000004 in doubles, so the clearance tests full
    // precision just as the port diameter does.
    pipe.clearance = 0.1 * 3;
    design.pipe = pipe;
    return design;
}

// Writes and reads both designs under each default locale, then checks the text itself: a writer
// and a reader that both used a decimal comma would agree with each other and pass the round trip
// alone.
TEST(DesignFilePipe, APipeReadsBackExactlyInAnyLocale) {
    // QLocale's default and the C library's locale belong to the whole process, so both are noted
    // here and put back after the loop for the tests that run next.
    const QLocale before;
    // Copied into a string because a later setlocale call may overwrite the text its returned
    // pointer refers to.
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    // German and French write a decimal comma and Persian has digits of its own; the C locale is
    // the plain case to compare with.
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Persian, QLocale::Iran),
          QLocale(QLocale::French, QLocale::France), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        // QLocale::setDefault leaves the C library's locale alone, so that one is set separately,
        // to the same value in each pass.
        std::setlocale(LC_ALL, "C.UTF-8");
        for (const DesignDocument& design : {WithPipe(), AsTyped()}) {
            const QByteArray bytes = DesignFileBytes(design);
            const auto read = ParseDesignFile(bytes);
            // The streamed std::get<QString> is evaluated only when the assertion fails. With a
            // document in `read` it would throw.
            ASSERT_TRUE(std::holds_alternative<DesignDocument>(read))
                << std::get<QString>(read).toStdString();
            EXPECT_TRUE(std::get<DesignDocument>(read) == design);
        }
        // Written with points and in full, whatever the locale.
        const QByteArray bytes = DesignFileBytes(WithPipe());
        // Seventeen digits are needed here, as "0.3" would read back as a neighbouring double.
        // 300.25 is exact in binary and so stays short.
        EXPECT_TRUE(bytes.contains("\"PortDiameter\": 0.30000000000000004")) << bytes.constData();
        EXPECT_TRUE(bytes.contains("\"at_mm\": 300.25"));
        EXPECT_TRUE(bytes.contains("\"clearance_mm\": 0.30000000000000004"));
    }
    QLocale::setDefault(before);
    std::setlocale(LC_ALL, cBefore.c_str());
}

TEST(DesignFilePipe, ThePipeIsWrittenOnlyOnceChangedWithWhatWasTyped) {
    // This searches the whole text, not just the keys, so it also fails if any other key or value
    // comes to contain "Pipe".
    EXPECT_FALSE(DesignFileBytes(AsTyped()).contains("Pipe"));
    // Changed and then all reset: still the builder's pipe, the calculated one.
    DesignDocument reset = AsTyped();
    // An optional holding an empty BuiltPipe is not the same as an empty optional: the first is
    // written as a "Pipe" object, the second not at all, and reading has to keep them apart.
    reset.pipe = BuiltPipe{};
    const QJsonObject file = QJsonDocument::fromJson(DesignFileBytes(reset)).object();
    // The comparison covers the whole object: the two lists are written even when empty, while an
    // unset port diameter or clearance leaves no key behind.
    EXPECT_EQ(file.value("Pipe").toObject(),
              (QJsonObject{{"Sections", QJsonArray{}}, {"Bends", QJsonArray{}}}));
    const auto read = ParseDesignFile(DesignFileBytes(reset));
    ASSERT_TRUE(std::holds_alternative<DesignDocument>(read));
    EXPECT_TRUE(std::get<DesignDocument>(read) == reset);

    const QJsonObject pipe =
        QJsonDocument::fromJson(DesignFileBytes(WithPipe())).object().value("Pipe").toObject();
    const QJsonObject header = pipe.value("Sections").toArray().at(0).toObject();
    EXPECT_EQ(header.value("Section").toString(), "L01");
    // No "Length" key, since that part's length is unset; writing it as 0 or null would fail here.
    // The diameter is compared as a double, without tolerance.
    EXPECT_EQ(header.value("Parts").toArray().at(0).toObject(),
              (QJsonObject{{"Share", 1}, {"EndDiameter", 41.0 / 3}}));
    // Unlike the optional values of a part, a bend's zeros are written out, as "cuts": 0 shows.
    EXPECT_EQ(pipe.value("Bends").toArray().at(2).toObject(),
              (QJsonObject{{"at_mm", 1000},
                           {"angle_deg", 60},
                           {"direction_deg", 90},
                           {"cuts", 0},
                           {"length_mm", 200},
                           {"largest_cut_deg", 22.5}}));
}

// A file as saved before designs had a pipe as built: read as it was, written back to the byte.
TEST(DesignFilePipe, AFileWithoutAPipeReadsAndWritesAsBefore) {
    // Compared byte for byte below, so the four-space indent, the final newline and the key order
    // all count. QJsonObject sorts its keys, capitals first, which puts "V" before "format".
    const QByteArray old = R"({
    "ConeTemplates": {
        "Diameters": "mean",
        "DxfUnits": "mm",
        "GuideLines": true,
        "Lap": 0,
        "Paper": "A4",
        "Segments": 2,
        "Thickness": 0.8
    },
    "ExhaustDiameter": "33,4",
    "ExhaustHeight": "25",
    "ExhaustWidth": "35",
    "P": "24",
    "Port": "diameter",
    "Qep": "185",
    "V": "167",
    "format": "ostivo-design",
    "r": "7500",
    "version": 1
}
)";
    const auto read = ParseDesignFile(old);
    ASSERT_TRUE(std::holds_alternative<DesignDocument>(read))
        << std::get<QString>(read).toStdString();
    const DesignDocument& design = std::get<DesignDocument>(read);
    // If reading filled in an empty pipe here, writing would add a "Pipe" object and the byte
    // comparison would fail.
    EXPECT_FALSE(design.pipe.has_value());
    EXPECT_EQ(design.inputs[6], "33,4");
    EXPECT_EQ(DesignFileBytes(design), old);
}

// The bytes of a file with a pipe, with `change` made to its "Pipe" object.
QByteArray PipeChanged(const std::function<void(QJsonObject&)>& change) {
    // The edit is made on the JSON, not on a BuiltPipe, so that it can put in values of the wrong
    // type, such as text for a number.
    QJsonObject file = QJsonDocument::fromJson(DesignFileBytes(WithPipe())).object();
    QJsonObject pipe = file.value("Pipe").toObject();
    change(pipe);
    // `pipe` is a copy of what the file holds, so the change has no effect until it is put back.
    file["Pipe"] = pipe;
    return QJsonDocument(file).toJson();
}

// `change` made to part `p` of section `s`, or to bend `b`.
std::function<void(QJsonObject&)> InPart(int s, int p, std::function<void(QJsonObject&)> change) {
    // Captures by value: the returned function is called after InPart has ended, when references
    // to its parameters would dangle.
    return [=](QJsonObject& pipe) {
        // Each toArray and toObject gives a copy, so the changed part is stored back level by
        // level, from the innermost outwards. Indices count from 0 but messages from 1: InPart(1,
        // 1, ...) is reported as part 2 of "L23".
        QJsonArray sections = pipe["Sections"].toArray();
        QJsonObject section = sections[s].toObject();
        QJsonArray parts = section["Parts"].toArray();
        QJsonObject part = parts[p].toObject();
        change(part);
        parts[p] = part;
        section["Parts"] = parts;
        sections[s] = section;
        pipe["Sections"] = sections;
    };
}
// Works as InPart does, one level shallower; index 2 is reported as bend 3.
std::function<void(QJsonObject&)> InBend(int b, std::function<void(QJsonObject&)> change) {
    return [=](QJsonObject& pipe) {
        QJsonArray bends = pipe["Bends"].toArray();
        QJsonObject bend = bends[b].toObject();
        change(bend);
        bends[b] = bend;
        pipe["Bends"] = bends;
    };
}

// A script may write the bends alone, or the changes alone.
TEST(DesignFilePipe, APipeWithoutSectionsOrBendsHasNone) {
    for (const char* left : {"Sections", "Bends"}) {
        SCOPED_TRACE(left);
        const auto read = ParseDesignFile(PipeChanged([&](QJsonObject& p) { p.remove(left); }));
        ASSERT_TRUE(std::holds_alternative<DesignDocument>(read));
        BuiltPipe expected = *WithPipe().pipe;
        // Compares the characters, since == on two const char* would compare addresses.
        if (std::strcmp(left, "Sections") == 0) {
            expected.changes.sections.clear();
        } else {
            expected.bends.clear();
        }
        // Equality over the whole pipe also shows that the port diameter, the clearance and the
        // list that was kept are untouched by the missing key.
        EXPECT_EQ(std::get<DesignDocument>(read).pipe, expected);
    }
}

TEST(DesignFilePipe, BadValuesAreRefusedNamingTheKey) {
    // Each case spoils one thing in a good file, so the reason can only be about that. Some values
    // have the right type but break a rule: a share of 0.5 next to 1/3 gives 5/6, not 1, and 180
    // degrees is just outside the open range. 1e308 * 10 overflows to infinity, which JSON cannot
    // hold; QJsonValue turns it into null, hence "expected a number".
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"pipe not an object",
         [] {
             // Built by hand because PipeChanged can only alter the inside of "Pipe", while this
             // case replaces the object itself.
             QJsonObject f = QJsonDocument::fromJson(DesignFileBytes(AsTyped())).object();
             f["Pipe"] = 3;
             return QJsonDocument(f).toJson();
         }(),
         R"(expected an object for "Pipe")"},
        {"a port diameter of text", PipeChanged([](QJsonObject& p) { p["PortDiameter"] = "38"; }),
         R"(expected a number above 0 for "PortDiameter")"},
        {"sections not a list", PipeChanged([](QJsonObject& p) { p["Sections"] = "L12"; }),
         R"(expected a list for "Sections")"},
        {"a section not an object",
         PipeChanged([](QJsonObject& p) { p["Sections"] = QJsonArray{1}; }),
         R"(expected an object for section 1 in "Sections")"},
        {"a section without its name",
         PipeChanged([](QJsonObject& p) { p["Sections"] = QJsonArray{QJsonObject{}}; }),
         R"(the key "Section" is missing in "Sections")"},
        {"an unknown section", PipeChanged([](QJsonObject& p) {
             p["Sections"] = QJsonArray{
                 QJsonObject{{"Section", "L99"}, {"Parts", QJsonArray{QJsonObject{{"Share", 1}}}}}};
         }),
         R"(There is no section L99. in "Sections")"},
        {"no parts", PipeChanged([](QJsonObject& p) {
             p["Sections"] = QJsonArray{QJsonObject{{"Section", "L12"}, {"Parts", QJsonArray{}}}};
         }),
         R"(expected a list of parts for "Parts" of "L12")"},
        {"a share of text", PipeChanged(InPart(1, 0, [](QJsonObject& q) { q["Share"] = "x"; })),
         R"(expected a number for "Share" in part 1 of "L23")"},
        {"a share above 1", PipeChanged(InPart(1, 1, [](QJsonObject& q) { q["Share"] = 1.5; })),
         R"(expected a number above 0 and at most 1 for "Share" in part 2 of "L23")"},
        {"shares not adding up",
         PipeChanged(InPart(1, 1, [](QJsonObject& q) { q["Share"] = 0.5; })),
         R"(The shares of L23 must add up to 1. in "Sections")"},
        {"a length of 0", PipeChanged(InPart(1, 1, [](QJsonObject& q) { q["Length"] = 0; })),
         R"(expected a number above 0 for "Length" in part 2 of "L23")"},
        {"a diameter of text",
         PipeChanged(InPart(0, 0, [](QJsonObject& q) { q["EndDiameter"] = "40"; })),
         R"(expected a number above 0 for "EndDiameter" in part 1 of "L01")"},
        {"no bends", PipeChanged([](QJsonObject& p) { p["Bends"] = QJsonObject{}; }),
         R"(expected a list for "Bends")"},
        {"a bend not an object", PipeChanged([](QJsonObject& p) { p["Bends"] = QJsonArray{"x"}; }),
         R"(expected an object for bend 1 in "Bends")"},
        {"a bend without its place",
         PipeChanged(InBend(1, [](QJsonObject& b) { b.remove("at_mm"); })),
         R"(expected a number for "at_mm" in bend 2)"},
        {"an angle of text", PipeChanged(InBend(0, [](QJsonObject& b) { b["angle_deg"] = "90"; })),
         R"(expected a number for "angle_deg" in bend 1)"},
        {"a fraction of a cut", PipeChanged(InBend(0, [](QJsonObject& b) { b["cuts"] = 2.5; })),
         R"(expected a whole number from 0 to 1000 for "cuts" in bend 1)"},
        {"no largest cut",
         PipeChanged(InBend(2, [](QJsonObject& b) { b.remove("largest_cut_deg"); })),
         R"(expected a number for "largest_cut_deg" in bend 3)"},
        {"a bend of 180 degrees",
         PipeChanged(InBend(0, [](QJsonObject& b) { b["angle_deg"] = 180; })),
         R"(The angle of bend 1 must be above 0 and below 180 degrees. in "Bends")"},
        {"a direction too large for a double",
         PipeChanged(
             InBend(0, [](QJsonObject& b) { b["direction_deg"] = QJsonValue(1e308 * 10); })),
         R"(expected a number for "direction_deg" in bend 1)"},
        {"a clearance beyond the widest",
         PipeChanged([](QJsonObject& p) { p["clearance_mm"] = 100.5; }),
         R"(expected a number from 0 to 100 for "clearance_mm")"},
    };
    for (const auto& c : cases) {
        const auto read = ParseDesignFile(c.bytes);
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << c.what;
        // The full message is compared, so any change to its wording, its numbering or the key it
        // names has to be made here too.
        EXPECT_EQ(std::get<QString>(read).toStdString(), c.reason) << c.what;
    }
}

TEST(DesignFilePipe, ARepeatedKeyInThePipeIsRefusedNamingIt) {
    const QByteArray good = DesignFileBytes(WithPipe());
    // Inserts raw text, because a QJsonObject holds each key once and could not express a repeat.
    // `opening` must match the writer's spacing, and the first match is used. `extra` ends in a
    // comma, so the object or list it goes into must not be empty.
    const auto with = [&](const char* opening, const QByteArray& extra) {
        QByteArray bytes = good;
        const qsizetype at = bytes.indexOf(opening);
        EXPECT_GE(at, 0) << opening;
        return bytes.insert(at + qsizetype(std::strlen(opening)), extra);
    };
    // The inserted part and bend would be refused on other grounds too: the shares of L01 would no
    // longer add up to 1, and the bend has no "at_mm". Expecting the repeat as the reason fixes
    // that it is reported first. Two equal values, as with "Share", still count as a repeat.
    const struct {
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {with(R"("Pipe": {)", R"("PortDiameter": 40,)"),
         R"(the key "PortDiameter" is given twice in "Pipe")"},
        {with(R"("Parts": [)", R"({"Share": 0.5, "Share": 0.5},)"),
         R"(the key "Share" is given twice in "Parts")"},
        {with(R"("Bends": [)", R"({"cuts": 1, "cuts": 2},)"),
         R"(the key "cuts" is given twice in "Bends")"},
        {with(R"("Pipe": {)", R"("Pipe": 1,)"), nullptr},  // a key of its own inside, no repeat
    };
    for (const auto& c : cases) {
        const auto read = ParseDesignFile(c.bytes);
        // No reason means the file must be accepted: the inner "Pipe" sits in a different object
        // from the outer one.
        if (c.reason == nullptr) {
            EXPECT_TRUE(std::holds_alternative<DesignDocument>(read));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<QString>(read));
        EXPECT_EQ(std::get<QString>(read).toStdString(), c.reason);
    }
}

}  // namespace
}  // namespace ostivo
