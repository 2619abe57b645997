// Variants in design files: a file without them is written and read back byte for byte as files
// always were, variants read back as they were kept, and a bad variant is refused with words
// that say which variant and quote its key.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "DesignFile.h"

namespace ostivo {
namespace {

// A design file as Ostivo has always written it: no variants, no options.
const QByteArray kPlainFile = R"({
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

// The seven texts follow the order P, V, r, Qep, ExhaustWidth, ExhaustHeight, ExhaustDiameter, as
// the values of kPlainFile show, so inputs[2] is "r". Change a text here only together with
// kPlainFile, or the byte comparisons fail.
DesignDocument Plain() {
    DesignDocument design;
    design.inputs = {"24", "167", "7500", "185", "35", "25", "33,4"};
    return design;
}

// One variant fills the optional parts (edited values, templates, tuning, pipe) and the other sets
// none of them, so a round trip covers both a part that is present and one that is absent. The
// tests below rely on the order and the names: index 0 is the one that differs, and "As
// calculated" is searched for in the written text.
DesignDocument WithVariants() {
    DesignDocument design = Plain();
    DesignDocument shorter = Plain();
    shorter.inputs[2] = "8000";
    shorter.diameterOption = false;
    shorter.edit = EditedValues{false, 3, {"8", "805", "569", "33", "1", "2", "3", "1,5", "1400"}};
    // The settings are assigned before anything is reached through the arrow, which needs an
    // object to be there; tuning and pipe follow the same order.
    shorter.templates = TemplateSettings{};
    shorter.templates->options.segments = 3;
    shorter.tuning = TuningSettings{};
    shorter.tuning->gasTemperature = "700";
    shorter.tuning->simulation.sweepCount = 5;
    shorter.tuning->simulation.settings.cells = 100;
    shorter.pipe = BuiltPipe{};
    // The first entry gives all three numbers and the second only 0.6 with the other two left
    // empty, so both forms have to survive writing and reading.
    shorter.pipe->changes.sections = {{"L12", {{0.4, 120.0, 60.0}, {0.6, {}, {}}}}};
    shorter.pipe->bends = {Bend{300, 90, 0, 4, 120, 0}};
    shorter.pipe->clearance = 7;
    design.variants = {VariantOf("Short header", shorter), VariantOf("As calculated", Plain())};
    return design;
}

// Checks writing and reading apart, then rewrites what was read. The last step would show a reader
// that adds something to a plain design, such as an empty "Variants" list.
TEST(DesignFileVariants, AFileWithoutVariantsIsWrittenAndReadAsBefore) {
    EXPECT_EQ(DesignFileBytes(Plain()).toStdString(), kPlainFile.toStdString());
    const auto read = ParseDesignFile(kPlainFile);
    ASSERT_TRUE(std::holds_alternative<DesignDocument>(read));
    EXPECT_TRUE(std::get<DesignDocument>(read).variants.empty());
    EXPECT_EQ(DesignFileBytes(std::get<DesignDocument>(read)), kPlainFile);
}

TEST(DesignFileVariants, VariantsReadBackAsTheyWereKept) {
    const DesignDocument design = WithVariants();
    const QByteArray bytes = DesignFileBytes(design);
    const auto read = ParseDesignFile(bytes);
    // The streamed text is evaluated only when the assertion fails, which is when the result holds
    // the refusal and not a document.
    ASSERT_TRUE(std::holds_alternative<DesignDocument>(read))
        << std::get<QString>(read).toStdString();
    const DesignDocument& back = std::get<DesignDocument>(read);
    EXPECT_TRUE(back == design);
    ASSERT_EQ(back.variants.size(), 2u);
    EXPECT_EQ(back.variants[0].name, "Short header");
    // DocumentOf turns a kept variant back into a design, so this also covers the step that
    // follows reading.
    EXPECT_TRUE(DocumentOf(back.variants[0]).pipe == design.variants[0].pipe);
    EXPECT_EQ(DesignFileBytes(back), bytes);
    // Each variant has the keys of a design under its name, and the file's own keys are as
    // they were without it.
    QJsonObject file = QJsonDocument::fromJson(bytes).object();
    // From here the raw JSON is examined without ParseDesignFile, because a wrong key used alike
    // by writer and reader would still round-trip.
    const QJsonObject first = file.value("Variants").toArray().at(0).toObject();
    EXPECT_EQ(first.value("Name").toString(), "Short header");
    EXPECT_EQ(first.value("r").toString(), "8000");
    // This text stands for diameterOption being false; the plain file has "diameter" here.
    EXPECT_EQ(first.value("Port").toString(), "width and height");
    EXPECT_FALSE(first.contains("format"));
    // The comparison with kPlainFile works on bytes because QJsonObject keeps its keys sorted and
    // toJson indents by four spaces, the layout kPlainFile is typed in.
    file.remove("Variants");
    EXPECT_EQ(QJsonDocument(file).toJson(), kPlainFile);
}

// The file with `variants` under "Variants".
QByteArray WithVariantsValue(const QJsonValue& variants) {
    // Takes any JSON value, so a case can also put something other than a list under the key.
    QJsonObject file = QJsonDocument::fromJson(kPlainFile).object();
    file.insert("Variants", variants);
    return QJsonDocument(file).toJson();
}

// Gives a variant that is complete as it stands: the inputs of kPlainFile, without the two keys
// that belong to the file, plus a name. A case that changes one thing therefore has one reason to
// be refused.
QJsonObject Variant(const char* name) {
    QJsonObject variant = QJsonDocument::fromJson(kPlainFile).object();
    variant.remove("format");
    variant.remove("version");
    variant.insert("Name", QString::fromUtf8(name));
    return variant;
}

TEST(DesignFileVariants, ABadVariantIsRefusedNamingItAndItsKey) {
    const auto changed = [](const char* name, const std::function<void(QJsonObject&)>& change) {
        QJsonObject variant = Variant(name);
        change(variant);
        return variant;
    };
    // The reasons are compared word for word. Variants are counted from 1, so the 3 at index 1 of
    // the second case is "variant 2". A fault in the name itself is told by number alone; once the
    // name is known, the number is followed by it, as in variant 2 ("B"). A name of one space
    // counts as no name.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"not a list", WithVariantsValue(QJsonObject{}), R"(expected a list for "Variants")"},
        {"not an object", WithVariantsValue(QJsonArray{Variant("A"), 3}),
         R"(expected an object for variant 2 in "Variants")"},
        {"no name",
         WithVariantsValue(QJsonArray{changed("A", [](QJsonObject& v) { v.remove("Name"); })}),
         R"(the key "Name" is missing in variant 1 of "Variants")"},
        {"a number for a name",
         WithVariantsValue(QJsonArray{changed("A", [](QJsonObject& v) { v["Name"] = 2; })}),
         R"(expected a text for "Name" in variant 1 of "Variants")"},
        {"an empty name", WithVariantsValue(QJsonArray{Variant(" ")}),
         R"(expected a name for "Name" in variant 1 of "Variants")"},
        {"one name twice", WithVariantsValue(QJsonArray{Variant("A"), Variant("B"), Variant("A")}),
         R"(the "Name" "A" is given to two variants in "Variants")"},
        {"variants of a variant",
         WithVariantsValue(QJsonArray{
             changed("A", [](QJsonObject& v) { v["Variants"] = QJsonArray{Variant("B")}; })}),
         R"(a variant holds no "Variants": variant 1 ("A") does)"},
        {"a number for an input",
         WithVariantsValue(
             QJsonArray{Variant("A"), changed("B", [](QJsonObject& v) { v["P"] = 24; })}),
         R"(expected a text for "P" in variant 2 ("B") of "Variants")"},
        {"a missing input",
         WithVariantsValue(QJsonArray{changed("A", [](QJsonObject& v) { v.remove("V"); })}),
         R"(the key "V" is missing in variant 1 ("A") of "Variants")"},
        {"a bad pipe",
         WithVariantsValue(QJsonArray{changed("A", [](QJsonObject& v) { v["Pipe"] = 1; })}),
         R"(expected an object for "Pipe" in variant 1 ("A") of "Variants")"},
        {"a bad tuning",
         WithVariantsValue(QJsonArray{changed("A",
                                              [](QJsonObject& v) {
                                                  // There is no "Lengths" key here at all, yet the
                                                  // reason asks for its seven texts instead of calling
                                                  // the key missing, as it does for "V".
                                                  v["Tuning"] =
                                                      QJsonObject{{"TransferDuration", "130"},
                                                                  {"GasTemperature", ""},
                                                                  {"Mode", "ThisDesign"}};
                                              })}),
         R"(expected seven texts for "Lengths" in variant 1 ("A") of "Variants")"},
    };
    for (const auto& c : cases) {
        const auto read = ParseDesignFile(c.bytes);
        // Has to be fatal, since taking the text out of a result that holds a document would
        // throw.
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << c.what;
        EXPECT_EQ(std::get<QString>(read).toStdString(), c.reason) << c.what;
    }
    // A key given twice in a variant is told as in any object of the file.
    QByteArray twice = DesignFileBytes(WithVariants());
    // The file is edited as text because a QJsonObject cannot hold one key twice. The new "P"
    // lands just before the second variant's name, and that variant's own "P" comes later in key
    // order. The reason names only the list, not the variant.
    twice.insert(twice.indexOf(R"("Name": "As calculated")"), R"("P": "30", )");
    const auto read = ParseDesignFile(twice);
    ASSERT_TRUE(std::holds_alternative<QString>(read));
    EXPECT_EQ(std::get<QString>(read).toStdString(), R"(the key "P" is given twice in "Variants")");
}

}  // namespace
}  // namespace ostivo
