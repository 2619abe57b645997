// The STEP writer module's entry: the plain data back into the pipe's segments, and
// PipeStepBytes' answer out again.
#include <Standard_Failure.hxx>

#include <exception>
#include <string>

#include "PipeStep.h"
#include "PipeStepEntry.h"

namespace {

ostivo::Vec3 VecOf(const double (&v)[3]) {
    return {v[0], v[1], v[2]};
}

// The pointer handed out is into `why`, so the receiver has to copy the text before it returns.
void Tell(OstivoStepAnswer answer, void* context, const std::string& why) {
    answer(context, 0, why.data(), why.size());
}

}  // namespace

// The symbol must be spelt as OSTIVO_PIPE_STEP_ENTRY, by which the loader looks it up, with C
// linkage so that the name is not mangled. Default visibility keeps it exported even where the
// build hides symbols.
extern "C" __attribute__((visibility("default"))) void ostivo_pipe_step_1(
    const OstivoStepSegment* segments, size_t count, const OstivoStepSheet* sheet,
    OstivoStepAnswer answer, void* context) {
    // Nothing may be thrown across the boundary: OpenCASCADE's failures come back as words.
    try {
        // Only the segments are filled and the rest of the model keeps its defaults, so whatever
        // else PipeStepBytes comes to need has to be added to the plain structs too.
        ostivo::PipeModel model;
        for (size_t i = 0; i < count; ++i) {
            const OstivoStepSegment& from = segments[i];
            ostivo::Segment s;
            s.name = from.name ? from.name : "";
            s.start = from.start;
            s.end = from.end;
            s.d1 = from.d1;
            s.d2 = from.d2;
            s.first.tilt = from.firstTilt;
            s.first.direction = from.firstDirection;
            s.last.tilt = from.lastTilt;
            s.last.direction = from.lastDirection;
            s.origin = VecOf(from.origin);
            s.frame.axis = VecOf(from.axis);
            s.frame.up = VecOf(from.up);
            s.frame.right = VecOf(from.right);
            model.segments.push_back(std::move(s));
        }
        ostivo::TemplateOptions options;
        options.thickness = sheet->thickness;
        // Any number but 1 and 2 is taken as inside.
        options.basis = sheet->basis == 1   ? ostivo::DiameterBasis::Outside
                        : sheet->basis == 2 ? ostivo::DiameterBasis::Mean
                                            : ostivo::DiameterBasis::Inside;
        auto made = ostivo::PipeStepBytes(model, options);
        if (const auto* bytes = std::get_if<QByteArray>(&made)) {
            // The bytes belong to `made`, which lives to the end of the try block, past the
            // callback's return.
            answer(context, 1, bytes->constData(), static_cast<size_t>(bytes->size()));
        } else {
            Tell(answer, context, std::get<QString>(made).toStdString());
        }
    } catch (const Standard_Failure& failure) {
        // Caught ahead of the general handlers so that the words name OpenCASCADE as the source.
        Tell(answer, context,
             std::string("OpenCASCADE failed: ") + failure.GetMessageString());
    } catch (const std::exception& failure) {
        Tell(answer, context, std::string("the STEP writer failed: ") + failure.what());
    } catch (...) {
        Tell(answer, context, "the STEP writer failed");
    }
}
