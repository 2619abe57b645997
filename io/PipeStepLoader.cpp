/*
 * Turns a pipe model into STEP bytes by handing it, as plain C data, to a shared library found and
 * loaded at run time. A request checks the model, gets the library's entry, flattens the segments
 * and the sheet, and calls the entry, which answers through a callback into a local struct. The
 * entry stays in a static between calls, and a failure on the way comes back as a sentence in
 * place of the bytes.
 */
#include "PipeStepLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <string>
#include <vector>

#include "PipeStepEntry.h"

namespace ostivo {

namespace {

void CopyVec(Vec3 v, double (&to)[3]) {
    to[0] = v.x;
    to[1] = v.y;
    to[2] = v.z;
}

struct Answer {
    bool written = false;
    QByteArray data;
};

// Matches OstivoStepAnswer; the context is the Answer whose address went in with the call. The
// bytes are copied here because they last only as long as this call.
void Take(void* context, int written, const char* data, size_t size) {
    auto* answer = static_cast<Answer*>(context);
    answer->written = written != 0;
    answer->data = QByteArray(data, static_cast<qsizetype>(size));
}

// The entry, or why there is none. Once found it is kept, and the module never unloaded:
// OpenCASCADE keeps tables for the life of the process. A module missing is looked for again at
// the next call, so that one installed meanwhile is taken.
std::variant<OstivoPipeStepEntry, QString> Entry() {
    static OstivoPipeStepEntry found = nullptr;
    if (found) {
        return found;
    }
    const QStringList places = PipeStepModulePlaces();
    if (places.isEmpty()) {
        return QStringLiteral(
            "the STEP writer is looked for beside the program, which has not started");
    }
    for (const QString& place : places) {
        // A place without a file is passed over, but the first file found decides: if it fails to
        // load or lacks the entry, the later places are not tried.
        if (!QFileInfo(place).isFile()) {
            continue;
        }
        // Never unloaded: QLibrary's end leaves the module in the process.
        static QLibrary library;
        library.setFileName(place);
        if (!library.load()) {
            return QStringLiteral("the STEP writer %1 could not be loaded: %2")
                .arg(QDir::toNativeSeparators(place), library.errorString());
        }
        // The cast checks nothing, so the versioned name is what ensures that both sides agree on
        // the structs' layout.
        found = reinterpret_cast<OstivoPipeStepEntry>(library.resolve(OSTIVO_PIPE_STEP_ENTRY));
        if (!found) {
            return QStringLiteral("%1 is not the STEP writer of this Ostivo")
                .arg(QDir::toNativeSeparators(place));
        }
        return found;
    }
    QStringList names;
    for (const QString& place : places) {
        names << QDir::toNativeSeparators(place);
    }
    return QStringLiteral("the STEP writer is not installed: there is no %1")
        .arg(names.join(QStringLiteral(" nor ")));
}

}  // namespace

QStringList PipeStepModulePlaces() {
    if (!QCoreApplication::instance()) {
        return {};
    }
    const QString program = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral("libostivo_step.so");
    return {QDir::cleanPath(program + QStringLiteral("/" OSTIVO_STEP_MODULE_FROM_PROGRAM "/") +
                            name),
            QDir::cleanPath(program + QLatin1Char('/') + name)};
}

std::variant<QByteArray, QString> PipeStepThroughModule(const PipeModel& model,
                                                        const TemplateOptions& sheet) {
    if (!model.Usable()) {
        return QString::fromStdString(model.problem);
    }
    const auto entry = Entry();
    if (const auto* why = std::get_if<QString>(&entry)) {
        return *why;
    }
    std::vector<OstivoStepSegment> segments(model.segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = model.segments[i];
        OstivoStepSegment& to = segments[i];
        // Borrowed from the model, not copied: the string must stay unchanged until the entry
        // returns.
        to.name = s.name.c_str();
        to.start = s.start;
        to.end = s.end;
        to.d1 = s.d1;
        to.d2 = s.d2;
        to.firstTilt = s.first.tilt;
        to.firstDirection = s.first.direction;
        to.lastTilt = s.last.tilt;
        to.lastDirection = s.last.direction;
        CopyVec(s.origin, to.origin);
        CopyVec(s.frame.axis, to.axis);
        CopyVec(s.frame.up, to.up);
        CopyVec(s.frame.right, to.right);
    }
    // The basis goes over as the header's numbers, which the module turns back; Inside falls to 0.
    const OstivoStepSheet plain{
        sheet.thickness, sheet.basis == DiameterBasis::Outside ? 1
                         : sheet.basis == DiameterBasis::Mean  ? 2
                                                               : 0};
    Answer answer;
    // The get cannot throw, as the QString case has returned above. The answer is read as soon as
    // the entry returns, so the callback must have run by then.
    std::get<OstivoPipeStepEntry>(entry)(segments.data(), segments.size(), &plain, &Take, &answer);
    if (!answer.written) {
        return QString::fromUtf8(answer.data);
    }
    return answer.data;
}

}  // namespace ostivo
