/*
 * Turns the pipe as built into a JSON object and back. Reading goes from the port diameter through
 * the sections, with the parts inside each, to the bends and the clearance; each step returns
 * either its value or a message, so the first problem ends the reading and nothing half read
 * reaches the caller. The form of the values is checked here, and Validate then judges the section
 * changes together and each bend by itself. Both directions use the same key constants, and what
 * the writer leaves out must be something the reader accepts as absent.
 */
#include "DesignFilePipe.h"

#include <QJsonArray>
#include <QJsonValue>
#include <cmath>

#include "DesignFileValues.h"

namespace ostivo::design_file {

namespace {

// These strings are the file format: PipeObject and the readers share them, so renaming one makes
// values in files already saved go unseen or be refused.
const QString kPortDiameter = QStringLiteral("PortDiameter");
const QString kSections = QStringLiteral("Sections");
const QString kSection = QStringLiteral("Section");
const QString kParts = QStringLiteral("Parts");
const QString kShare = QStringLiteral("Share");
const QString kLength = QStringLiteral("Length");
const QString kEndDiameter = QStringLiteral("EndDiameter");
const QString kBends = QStringLiteral("Bends");
const QString kAt = QStringLiteral("at_mm");
const QString kAngle = QStringLiteral("angle_deg");
const QString kDirection = QStringLiteral("direction_deg");
const QString kCuts = QStringLiteral("cuts");
const QString kBendLength = QStringLiteral("length_mm");
const QString kLargestCut = QStringLiteral("largest_cut_deg");
const QString kClearanceKey = QStringLiteral("clearance_mm");

QString Quoted(const QString& key) {
    return QStringLiteral("\"") + key + QStringLiteral("\"");
}

// A finite number under `key`, or the message that names it and where it stands.
std::variant<double, QString> Number(const QJsonObject& object, const QString& key,
                                     const QString& where) {
    const QJsonValue value = object.value(key);
    // An absent key is undefined, not a double, so it gets the same message as a text or null:
    // each key read through here is required.
    if (!value.isDouble() || !std::isfinite(value.toDouble())) {
        return QStringLiteral("expected a number for %1 %2").arg(Quoted(key), where);
    }
    return value.toDouble();
}

// A positive number under `key` when it is there.
std::variant<std::optional<double>, QString> Typed(const QJsonObject& object, const QString& key,
                                                   const QString& where) {
    const QJsonValue value = object.value(key);
    // An absent key gives an empty optional, which is a value and not a failure; 0, a negative
    // number or null is refused. PipeObject leaves the key out in just that empty case.
    if (value.isUndefined()) {
        return std::optional<double>{};
    }
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || !(value.toDouble() > 0)) {
        return QStringLiteral("expected a number above 0 for %1 %2").arg(Quoted(key), where);
    }
    return std::optional<double>(value.toDouble());
}

std::variant<std::vector<PartChange>, QString> ReadParts(const QJsonValue& value,
                                                         const QString& origin) {
    const QString where = QStringLiteral("of %1").arg(Quoted(origin));
    // Missing, not a list and empty get one message, because a section change without parts is not
    // accepted.
    if (!value.isArray() || value.toArray().isEmpty()) {
        return QStringLiteral("expected a list of parts for %1 %2").arg(Quoted(kParts), where);
    }
    std::vector<PartChange> parts;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        // Counted from 1, so index 0 is reported as part 1. The name is put in last because it
        // comes from the file: a "%1" or "%2" inside it would be taken as a placeholder by a later
        // arg call.
        const QString part = QStringLiteral("in part %1 of %2").arg(i + 1).arg(Quoted(origin));
        if (!array.at(i).isObject()) {
            return QStringLiteral("expected an object for part %1 of %2 in %3")
                .arg(i + 1)
                .arg(Quoted(origin), Quoted(kParts));
        }
        const QJsonObject object = array.at(i).toObject();
        const auto share = Number(object, kShare, part);
        const auto length = Typed(object, kLength, part);
        const auto end = Typed(object, kEndDiameter, part);
        for (const QString* problem : {std::get_if<QString>(&share), std::get_if<QString>(&length),
                                       std::get_if<QString>(&end)}) {
            if (problem != nullptr) {
                return *problem;
            }
        }
        // 0.25 and 1 pass, 0 and 1.2 do not. This looks at one share alone; ReadPipe hands the
        // changes to Validate once all sections are read.
        if (!(std::get<double>(share) > 0 && std::get<double>(share) <= 1)) {
            return QStringLiteral("expected a number above 0 and at most 1 for %1 %2")
                .arg(Quoted(kShare), part);
        }
        // The values are matched to PartChange's members by position. Length and end diameter have
        // the same type, so swapping them would still compile.
        parts.push_back({std::get<double>(share), std::get<std::optional<double>>(length),
                         std::get<std::optional<double>>(end)});
    }
    return parts;
}

std::variant<std::vector<SectionChange>, QString> ReadSections(const QJsonValue& value) {
    if (value.isUndefined()) {
        return std::vector<SectionChange>{};  // a script's file of bends alone
    }
    if (!value.isArray()) {
        return QStringLiteral("expected a list for %1").arg(Quoted(kSections));
    }
    std::vector<SectionChange> sections;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject()) {
            return QStringLiteral("expected an object for section %1 in %2")
                .arg(i + 1)
                .arg(Quoted(kSections));
        }
        const QJsonObject object = array.at(i).toObject();
        auto name = TextOf(object, kSection);
        if (const auto* problem = std::get_if<QString>(&name)) {
            return *problem + QStringLiteral(" in %1").arg(Quoted(kSections));
        }
        const std::string origin = std::get<std::string>(name);
        auto parts = ReadParts(object.value(kParts), QString::fromStdString(origin));
        if (const auto* problem = std::get_if<QString>(&parts)) {
            return *problem;
        }
        sections.push_back({origin, std::get<std::vector<PartChange>>(std::move(parts))});
    }
    return sections;
}

std::variant<std::vector<Bend>, QString> ReadBends(const QJsonValue& value) {
    if (value.isUndefined()) {
        return std::vector<Bend>{};
    }
    if (!value.isArray()) {
        return QStringLiteral("expected a list for %1").arg(Quoted(kBends));
    }
    std::vector<Bend> bends;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString where = QStringLiteral("in bend %1").arg(i + 1);
        if (!array.at(i).isObject()) {
            return QStringLiteral("expected an object for bend %1 in %2")
                .arg(i + 1)
                .arg(Quoted(kBends));
        }
        const QJsonObject object = array.at(i).toObject();
        Bend bend;
        // Each pair ties a key to the member of `bend` it fills, so the four required numbers
        // share one check. The pointers lead into the local `bend`, which is dropped if a later
        // key fails.
        for (const auto& [key, number] :
             {std::pair{&kAt, &bend.at}, std::pair{&kAngle, &bend.angle},
              std::pair{&kDirection, &bend.direction}, std::pair{&kBendLength, &bend.length}}) {
            auto read = Number(object, *key, where);
            if (const auto* problem = std::get_if<QString>(&read)) {
                return *problem;
            }
            *number = std::get<double>(read);
        }
        const QJsonValue cuts = object.value(kCuts);
        // The range is checked on the double, before the cast to int below, whose result would be
        // undefined for a figure too large for an int.
        if (!WholeNumber(cuts) || cuts.toDouble() < 0 || cuts.toDouble() > 1000) {
            return QStringLiteral("expected a whole number from 0 to 1000 for %1 %2")
                .arg(Quoted(kCuts), where);
        }
        bend.cuts = static_cast<int>(cuts.toDouble());
        // The largest cut is required only with a count of 0. With a count of 3, say, a largest
        // cut in the file is ignored and the bend keeps the value it was constructed with.
        if (bend.cuts == 0) {
            auto largest = Number(object, kLargestCut, where);
            if (const auto* problem = std::get_if<QString>(&largest)) {
                return *problem;
            }
            bend.largestCut = std::get<double>(largest);
        }
        // What makes no bend, in the words that name its figure.
        if (const auto why = Validate(bend, "bend " + std::to_string(i + 1))) {
            return QStringLiteral("%1 in %2").arg(QString::fromStdString(*why), Quoted(kBends));
        }
        bends.push_back(bend);
    }
    return bends;
}

}  // namespace

// "Sections" and "Bends" are written even when empty, as empty lists, while the optional values
// appear only when set. ReadPipe takes an empty list and an absent key alike.
QJsonObject PipeObject(const BuiltPipe& pipe) {
    QJsonObject object;
    if (pipe.changes.portDiameter) {
        object.insert(kPortDiameter, *pipe.changes.portDiameter);
    }
    QJsonArray sections;
    for (const SectionChange& section : pipe.changes.sections) {
        QJsonArray parts;
        for (const PartChange& part : section.parts) {
            QJsonObject p;
            p.insert(kShare, part.share);
            // Left out when not set rather than written as 0 or null, both of which Typed refuses.
            if (part.length) {
                p.insert(kLength, *part.length);
            }
            if (part.endDiameter) {
                p.insert(kEndDiameter, *part.endDiameter);
            }
            parts.append(p);
        }
        QJsonObject s;
        s.insert(kSection, QString::fromStdString(section.origin));
        s.insert(kParts, parts);
        sections.append(s);
    }
    object.insert(kSections, sections);
    QJsonArray bends;
    for (const Bend& bend : pipe.bends) {
        QJsonObject b;
        b.insert(kAt, bend.at);
        b.insert(kAngle, bend.angle);
        b.insert(kDirection, bend.direction);
        b.insert(kCuts, bend.cuts);
        b.insert(kBendLength, bend.length);
        // The same condition as in ReadBends, and the two must stay equal: without the key, a bend
        // with a count of 0 could not be read back.
        if (bend.cuts == 0) {
            b.insert(kLargestCut, bend.largestCut);
        }
        bends.append(b);
    }
    object.insert(kBends, bends);
    // Only a clearance the builder set, so that files without one stay as they were.
    if (pipe.clearance != kClearance) {
        // When the key is absent, ReadPipe leaves the clearance a new BuiltPipe starts with, so
        // that has to be kClearance for the value to survive.
        object.insert(kClearanceKey, pipe.clearance);
    }
    return object;
}

std::variant<BuiltPipe, QString> ReadPipe(const QJsonObject& object) {
    BuiltPipe pipe;
    const QJsonValue port = object.value(kPortDiameter);
    if (!port.isUndefined()) {
        if (!port.isDouble() || !std::isfinite(port.toDouble()) || !(port.toDouble() > 0)) {
            return QStringLiteral("expected a number above 0 for %1").arg(Quoted(kPortDiameter));
        }
        pipe.changes.portDiameter = port.toDouble();
    }
    auto sections = ReadSections(object.value(kSections));
    if (const auto* problem = std::get_if<QString>(&sections)) {
        return *problem;
    }
    // The port diameter is already in place, so Validate below sees the changes complete.
    pipe.changes.sections = std::get<std::vector<SectionChange>>(std::move(sections));
    // Names, counts and shares, in the words that name the section.
    if (const auto why = Validate(pipe.changes)) {
        return QStringLiteral("%1 in %2").arg(QString::fromStdString(*why), Quoted(kSections));
    }
    auto bends = ReadBends(object.value(kBends));
    if (const auto* problem = std::get_if<QString>(&bends)) {
        return *problem;
    }
    pipe.bends = std::get<std::vector<Bend>>(std::move(bends));
    if (object.contains(kClearanceKey)) {
        const auto clearance = NumberIn(object, kClearanceKey, 0, kWidestClearance);
        if (const auto* problem = std::get_if<QString>(&clearance)) {
            return *problem;
        }
        pipe.clearance = std::get<double>(clearance);
    }
    return pipe;
}

}  // namespace ostivo::design_file
