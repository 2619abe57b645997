// Design files read directly: every kind of bad file is refused with words that quote its key,
// and what is written reads back as it was, with and without the templates' and the tuning's
// keys.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>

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

// A file that gives one key twice in one object says two things: QJsonDocument would keep the
// last silently; it is refused, naming the key as it stands and the object it is in. The same key
// in two objects, or a value that reads like a key, is nothing of the kind.
TEST(DesignFileParse, ARepeatedKeyIsRefusedNamingIt) {
    DesignDocument full = AsTyped();
    full.edit = EditedValues{false, 9, {"8", "805", "569", "33", "1", "2", "3", "1,5", "1400"}};
    full.templates = TemplateSettings{};
    full.tuning = TuningSettings{};
    full.tuning->simulation.settings.cells = 60;  // written only when changed
    const QByteArray good = DesignFileBytes(full);
    // The file with `extra` written right after `opening`, the start of an object.
    const auto with = [&](const char* opening, const QByteArray& extra) {
        QByteArray bytes = good;
        const qsizetype at = bytes.indexOf(opening);
        EXPECT_GE(at, 0) << opening;
        return bytes.insert(at + qsizetype(std::strlen(opening)), extra);
    };
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;  // none: read as it is
    } cases[] = {
        {"an input twice", with("{", R"("V": "200",)"), R"(the key "V" is given twice)"},
        {"an input twice, once escaped", with("{", R"("\u0056": "200",)"),
         R"(the key "V" is given twice)"},
        {"the format twice", with("{", R"("format": "ostivo-design",)"),
         R"(the key "format" is given twice)"},
        {"a template option twice", with(R"("ConeTemplates": {)", R"("Paper": "A3",)"),
         R"(the key "Paper" is given twice in "ConeTemplates")"},
        {"a tuning input twice", with(R"("Tuning": {)", R"("Mode": "TypedLengths",)"),
         R"(the key "Mode" is given twice in "Tuning")"},
        {"a simulation setting twice", with(R"("Simulation": {)", R"("Cells": 50,)"),
         R"(the key "Cells" is given twice in "Simulation")"},
        {"an edited value twice", with(R"("EditMode": {)", R"("Dependent": true,)"),
         R"(the key "Dependent" is given twice in "EditMode")"},
        {"an unknown key twice", with("{", R"("Note": 1, "Note": 2,)"),
         R"(the key "Note" is given twice)"},
        {"in an object in an array", with("{", R"("Notes": [{"a": 1}, {"a": 2, "a": 3}],)"),
         R"(the key "a" is given twice in "Notes")"},
        {"a key with a quote in it", with("{", R"("a\"b": 1, "a\"b": 2,)"),
         R"(the key "a\"b" is given twice)"},
        {"one key in two objects", with("{", R"("Paper": "A3", "Notes": [{"a": 1}, {"a": 2}],)"),
         nullptr},
        {"values that read as keys", with("{", R"("Note": "V", "Notes": ["V", "V", {"V": 1}],)"),
         nullptr},
        {"keys that differ in case", with("{", R"("v": "200",)"), nullptr},
    };
    for (const auto& c : cases) {
        const auto read = ParseDesignFile(c.bytes);
        if (c.reason == nullptr) {
            EXPECT_TRUE(std::holds_alternative<DesignDocument>(read)) << c.what;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << c.what;
        EXPECT_EQ(std::get<QString>(read).toStdString(), c.reason) << c.what;
    }
}

}  // namespace
}  // namespace ostivo
