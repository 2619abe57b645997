// Design files read directly: every kind of bad file is refused with words that quote its key,
// and what is written reads back as it was, with and without the templates' and the tuning's
// keys.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "DesignFile.h"

namespace ostivo {
namespace {

// The last input keeps its decimal comma, since the document holds texts as typed and not numbers.
DesignDocument AsTyped() {
    DesignDocument design;
    design.inputs = {"24", "167", "7500", "185", "35", "25", "33,4"};
    return design;
}

// The bytes of a good file with `change` made to its JSON object.
QByteArray Changed(const std::function<void(QJsonObject&)>& change) {
    // Starting from bytes that DesignFileBytes wrote keeps the rest of the file valid, so a
    // refusal can only come from the change.
    QJsonObject file = QJsonDocument::fromJson(DesignFileBytes(AsTyped())).object();
    change(file);
    return QJsonDocument(file).toJson();
}

TEST(DesignFileParse, EveryBadFileIsRefusedWithItsReason) {
    // `what` names the case in failure messages; `reason` is a fragment that the refusal must
    // contain, not its full wording.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"empty", "  \n", "the file is empty"},
        {"not JSON", "{\"format\": ", "it is not JSON"},
        {"an array", "[1, 2]", "it holds no JSON object"},
        {"no format", "{\"version\": 1}", "it has no \"format\""},
        {"another format", Changed([](QJsonObject& f) { f["format"] = "other"; }),
         "\"format\" is not \"ostivo-design\""},
        {"a later version", Changed([](QJsonObject& f) { f["version"] = 2; }),
         "saved by a later Ostivo"},
        {"a huge version", Changed([](QJsonObject& f) { f["version"] = 1e300; }),
         "saved by a later Ostivo"},
        {"a fraction of a version", Changed([](QJsonObject& f) { f["version"] = 1.5; }),
         "expected a whole number for \"version\""},
        {"a missing input", Changed([](QJsonObject& f) { f.remove("V"); }),
         "the key \"V\" is missing"},
        {"a number for a text", Changed([](QJsonObject& f) { f["P"] = 24; }),
         "expected a text for \"P\""},
        {"templates not an object", Changed([](QJsonObject& f) { f["ConeTemplates"] = 3; }),
         "expected an object for \"ConeTemplates\""},
        {"tuning not an object", Changed([](QJsonObject& f) { f["Tuning"] = "fast"; }),
         "expected an object for \"Tuning\""},
        {"tuning without its lengths", Changed([](QJsonObject& f) {
             // The three keys given are good, so the missing "Lengths" is the only thing left to
             // refuse.
             f["Tuning"] = QJsonObject{
                 {"TransferDuration", "130"}, {"GasTemperature", ""}, {"Mode", "ThisDesign"}};
         }),
         "expected seven texts for \"Lengths\""},
        {"tuning in an unknown mode", Changed([](QJsonObject& f) {
             // "Lengths" is missing here as well, yet the refusal must speak of "Mode", so the
             // mode has to be checked before the lengths.
             f["Tuning"] = QJsonObject{
                 {"TransferDuration", "130"}, {"GasTemperature", ""}, {"Mode", "Guess"}};
         }),
         "for \"Mode\""},
        {"a transfer duration as a number", Changed([](QJsonObject& f) {
             // 130 stands without quotes, so it is a JSON number and is refused although its value
             // would be fine. This too must be reported ahead of the missing "Lengths".
             f["Tuning"] = QJsonObject{
                 {"TransferDuration", 130}, {"GasTemperature", ""}, {"Mode", "ThisDesign"}};
         }),
         "expected a text for \"TransferDuration\""},
    };
    for (const auto& c : cases) {
        const auto read = ParseDesignFile(c.bytes);
        // A QString in the result is the refusal and a DesignDocument is success. The test stops
        // here on success, because std::get<QString> would then throw.
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << c.what;
        EXPECT_TRUE(std::get<QString>(read).contains(QString::fromUtf8(c.reason)))
            << c.what << ": " << std::get<QString>(read).toStdString();
    }
}

// Writes each document to bytes, parses them and compares the whole result, once with the optional
// parts unset and once with them filled in.
TEST(DesignFileParse, WhatIsWrittenReadsBackWithAndWithoutItsOptionalKeys) {
    DesignDocument plain = AsTyped();
    DesignDocument full = AsTyped();
    full.diameterOption = false;
    full.edit = EditedValues{false, 9, {"8", "805", "569", "33", "1", "2", "3", "1,5", "1400"}};
    // The optional part has to be given a value before its members can be set through the arrow on
    // the next line; the same goes for the tuning below.
    full.templates = TemplateSettings{};
    full.templates->options.segments = 3;
    full.tuning = TuningSettings{};
    // A comma here and points in the lengths below: both must come back exactly as typed, with no
    // separator converted on the way.
    full.tuning->transferDuration = "128,5";
    full.tuning->gasTemperature = "700";
    full.tuning->mode = TuningMode::TypedLengths;
    full.tuning->lengths = {"117", "321.7", "214.1", "107.6", "128.7", "280.7", "280.7"};
    for (const DesignDocument& design : {plain, full}) {
        const auto read = ParseDesignFile(DesignFileBytes(design));
        ASSERT_TRUE(std::holds_alternative<DesignDocument>(read));
        // Compares complete documents, so a member that is written but not read back, or the
        // reverse, shows up once its value differs from the default.
        EXPECT_TRUE(std::get<DesignDocument>(read) == design);
    }
    // A file without the optional keys has none of them in it.
    const QJsonObject file = QJsonDocument::fromJson(DesignFileBytes(plain)).object();
    // Equality after reading cannot show this: a key written with an empty value might still read
    // back as unset.
    EXPECT_FALSE(file.contains("Tuning"));
    EXPECT_FALSE(file.contains("ConeTemplates"));
    EXPECT_FALSE(file.contains("EditMode"));
}

}  // namespace
}  // namespace ostivo
