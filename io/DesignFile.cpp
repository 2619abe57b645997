/*
 * Turns a design into an indented JSON file and back. Writing builds the design's own object first
 * and then adds format, version and variants around it; reading goes the other way, from raw bytes
 * through the checks of the whole file to the single blocks. Every reader returns either its
 * result or one line of text saying what is wrong, and the first problem ends the reading, so a
 * caller never gets a half-read design. The same key constants serve both directions.
 */
#include "DesignFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "DesignFileOptions.h"
#include "DesignFilePipe.h"
#include "DesignFileValues.h"
#include "DesignFileVariants.h"
#include "JsonKeys.h"
#include "Quantities.h"

namespace ostivo {

namespace {

// These texts are part of the file format. With another text for a required key or value, designs
// already saved would be refused; with another key for an optional block, the old block would be
// skipped without a message.
const QString kFormat = QStringLiteral("ostivo-design");
constexpr int kVersion = 1;
const QString kDiameter = QStringLiteral("diameter");
const QString kWidthAndHeight = QStringLiteral("width and height");
const QString kPort = QStringLiteral("Port");
const QString kEditMode = QStringLiteral("EditMode");
const QString kDependent = QStringLiteral("Dependent");
const QString kActiveField = QStringLiteral("ActiveField");
const QString kTemplates = QStringLiteral("ConeTemplates");
const QString kTuning = QStringLiteral("Tuning");
const QString kPipe = QStringLiteral("Pipe");
const QString kVariants = QStringLiteral("Variants");

QString Key(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

constexpr const auto& kInputs = kInputQuantities;

// A key of the file for a message: as it stands, a long one cut short.
QString Quoted(const QString& key) {
    constexpr qsizetype kLongest = 60;
    // A key of 61 characters becomes its first 60 and an ellipsis, while one of 60 stays whole.
    return key.size() <= kLongest ? key : key.left(kLongest) + QChar(0x2026);
}

using design_file::ReadTemplates;
using design_file::ReadTuning;
using design_file::TextOf;
using design_file::WholeNumber;

}  // namespace

namespace design_file {

// Gives the design without format, version or variants, which DesignFileBytes adds for the
// outermost object. Optional blocks are written only when set, and ReadDesignObject leaves a block
// unset when its key is absent, so unset survives saving and loading.
QJsonObject DesignObject(const DesignDocument& design) {
    QJsonObject file;
    // inputs[i] belongs to kInputs[i] here and in ReadDesignObject. The file stores the texts
    // under names, so the order matters only in memory.
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        file.insert(Key(About(kInputs[i]).name), QString::fromStdString(design.inputs[i]));
    }
    file.insert(kPort, design.diameterOption ? kDiameter : kWidthAndHeight);
    if (design.edit) {
        QJsonObject edit;
        edit.insert(kDependent, design.edit->dependent);
        edit.insert(kActiveField, design.edit->activeField);
        // Field indices run from 1 to 9 but texts starts at 0: BMEP, index 1, is texts[0] and Lt,
        // index 9, is texts[8]. EditableQuantity is dereferenced unchecked, so the loop must stay
        // within the indices it knows.
        for (std::int16_t index = 1; index <= 9; ++index) {
            edit.insert(Key(EditableQuantity(index)->name),
                        QString::fromStdString(design.edit->texts[index - 1]));
        }
        file.insert(kEditMode, edit);
    }
    if (design.templates) {
        file.insert(kTemplates, design_file::TemplatesObject(*design.templates));
    }
    if (design.tuning) {
        file.insert(kTuning, design_file::TuningObject(*design.tuning));
    }
    if (design.pipe) {
        file.insert(kPipe, design_file::PipeObject(*design.pipe));
    }
    return file;
}

}  // namespace design_file

QByteArray DesignFileBytes(const DesignDocument& design) {
    QJsonObject file = design_file::DesignObject(design);
    file.insert(QStringLiteral("format"), kFormat);
    file.insert(QStringLiteral("version"), kVersion);
    // Only a file with variants has the key: every other file stays as it was.
    if (!design.variants.empty()) {
        file.insert(kVariants, design_file::VariantsArray(design.variants));
    }
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

std::variant<DesignDocument, QString> ParseDesignFile(const QByteArray& bytes) {
    // Checked here as well as limited in ReadDesignFile, because bytes can also arrive without
    // passing through that function. The message spells out the limit, so it has to change
    // together with kLargestDesignFile.
    if (bytes.size() > kLargestDesignFile) {
        return QStringLiteral("the file is larger than 1 MiB");
    }
    // Comes before the parser so that a file of nothing but white space is called empty instead of
    // being reported as a JSON error.
    if (bytes.trimmed().isEmpty()) {
        return QStringLiteral("the file is empty");
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        return QStringLiteral("it is not JSON (%1 at byte %2)")
            .arg(error.errorString())
            .arg(error.offset);
    }
    // QJsonDocument keeps the last of a repeated key: a file that says two things is refused.
    if (const auto repeated = FirstRepeatedKey(bytes)) {
        return repeated->within.isEmpty()
                   ? QStringLiteral("the key \"%1\" is given twice").arg(Quoted(repeated->key))
                   : QStringLiteral("the key \"%1\" is given twice in \"%2\"")
                         .arg(Quoted(repeated->key), Quoted(repeated->within));
    }
    if (!json.isObject()) {
        return QStringLiteral("it holds no JSON object");
    }
    const QJsonObject file = json.object();
    const QJsonValue format = file.value(QStringLiteral("format"));
    // toString() gives an empty text for a missing key and for a value that is not a text, so both
    // end up here; isUndefined() then picks the message.
    if (format.toString() != kFormat) {
        return format.isUndefined()
                   ? QStringLiteral("it is not an Ostivo design (it has no \"format\")")
                   : QStringLiteral("it is not an Ostivo design (\"format\" is not \"%1\")")
                         .arg(kFormat);
    }
    const QJsonValue version = file.value(QStringLiteral("version"));
    if (!WholeNumber(version)) {
        return QStringLiteral("expected a whole number for \"version\"");
    }
    // Compared as a double, so a huge version is not squeezed into an int first. With kVersion 1,
    // a 2 is reported as saved by a later Ostivo and a 0 as a version that does not exist.
    if (version.toDouble() > kVersion) {
        return QStringLiteral(
                   "it was saved by a later Ostivo (\"version\" is %1; this one reads %2)")
            .arg(version.toDouble())
            .arg(kVersion);
    }
    if (version.toDouble() < 1) {
        return QStringLiteral("there is no \"version\" %1").arg(version.toDouble());
    }
    auto read = design_file::ReadDesignObject(file);
    // The pointer refers to the design inside `read`, so the variants are added in place. If
    // `read` holds a problem instead, this is skipped and the problem is returned below.
    if (auto* design = std::get_if<DesignDocument>(&read)) {
        const QJsonValue variants = file.value(kVariants);
        if (!variants.isUndefined()) {
            auto kept = design_file::ReadVariants(variants);
            if (auto* problem = std::get_if<QString>(&kept)) {
                return *problem;
            }
            design->variants = std::get<std::vector<DesignVariant>>(std::move(kept));
        }
    }
    return read;
}

namespace design_file {

std::variant<DesignDocument, QString> ReadDesignObject(const QJsonObject& file) {
    DesignDocument design;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        auto text = TextOf(file, Key(About(kInputs[i]).name));
        if (auto* problem = std::get_if<QString>(&text)) {
            return *problem;
        }
        design.inputs[i] = std::get<std::string>(std::move(text));
    }
    const QJsonValue port = file.value(kPort);
    if (!port.isString()) {
        return port.isUndefined() ? QStringLiteral("the key \"Port\" is missing")
                                  : QStringLiteral("expected a text for \"Port\"");
    }
    // The match is exact, capitals included: "Diameter" is refused, not taken for "diameter".
    if (port.toString() != kDiameter && port.toString() != kWidthAndHeight) {
        return QStringLiteral("unknown \"Port\" \"%1\": expected \"%2\" or \"%3\"")
            .arg(port.toString(), kDiameter, kWidthAndHeight);
    }
    design.diameterOption = port.toString() == kDiameter;

    const QJsonValue editMode = file.value(kEditMode);
    // Only an absent key means there is no edit block. A key given as null is not undefined, so it
    // fails the object check and is refused; the other optional blocks work the same way.
    if (!editMode.isUndefined()) {
        if (!editMode.isObject()) {
            return QStringLiteral("expected an object for \"EditMode\"");
        }
        const QJsonObject edit = editMode.toObject();
        EditedValues values;
        const QJsonValue dependent = edit.value(kDependent);
        if (!dependent.isBool()) {
            return QStringLiteral("expected true or false for \"Dependent\"");
        }
        values.dependent = dependent.toBool();
        const QJsonValue active = edit.value(kActiveField);
        // The range is checked before the cast to int16_t, which could not hold every whole number
        // a file may give. 0 is allowed and stands for no active field.
        if (!WholeNumber(active) || active.toDouble() < 0 || active.toDouble() > 9) {
            return QStringLiteral("expected a whole number from 0 to 9 for \"ActiveField\"");
        }
        values.activeField = static_cast<std::int16_t>(active.toDouble());
        for (std::int16_t index = 1; index <= 9; ++index) {
            auto text = TextOf(edit, Key(EditableQuantity(index)->name));
            if (auto* problem = std::get_if<QString>(&text)) {
                return *problem;
            }
            values.texts[index - 1] = std::get<std::string>(std::move(text));
        }
        // Assigned only after all nine texts have been read, as each of them is required once the
        // block exists.
        design.edit = std::move(values);
    }

    const QJsonValue templates = file.value(kTemplates);
    if (!templates.isUndefined()) {
        if (!templates.isObject()) {
            return QStringLiteral("expected an object for \"ConeTemplates\"");
        }
        auto read = ReadTemplates(templates.toObject());
        if (auto* problem = std::get_if<QString>(&read)) {
            return *problem;
        }
        design.templates = std::get<TemplateSettings>(read);
    }

    const QJsonValue tuning = file.value(kTuning);
    if (!tuning.isUndefined()) {
        if (!tuning.isObject()) {
            return QStringLiteral("expected an object for \"Tuning\"");
        }
        auto read = ReadTuning(tuning.toObject());
        if (auto* problem = std::get_if<QString>(&read)) {
            return *problem;
        }
        design.tuning = std::get<TuningSettings>(read);
    }

    const QJsonValue pipe = file.value(kPipe);
    if (!pipe.isUndefined()) {
        if (!pipe.isObject()) {
            return QStringLiteral("expected an object for \"Pipe\"");
        }
        auto read = design_file::ReadPipe(pipe.toObject());
        if (auto* problem = std::get_if<QString>(&read)) {
            return *problem;
        }
        design.pipe = std::get<BuiltPipe>(std::move(read));
    }
    return design;
}

}  // namespace design_file

std::variant<DesignDocument, QString> ReadDesignFile(const QString& path) {
    if (QFileInfo(path).isDir()) {
        return QStringLiteral("it is a folder");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return file.errorString();
    }
    // One byte more than allowed tells a file that is too large without reading it all.
    const QByteArray bytes = file.read(kLargestDesignFile + 1);
    // Checked before parsing, since a failed read can leave too few bytes or none, and the user
    // would be told of an empty file or bad JSON instead of the real cause.
    if (file.error() != QFileDevice::NoError) {
        return file.errorString();
    }
    // A file over the limit arrives with exactly one byte too many, which is enough for the size
    // check in ParseDesignFile to refuse it.
    return ParseDesignFile(bytes);
}

}  // namespace ostivo
