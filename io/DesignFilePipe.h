#pragma once

// The pipe as built in a design file: the builder's changes to the calculated sections and the
// bends, as a JSON object. A part of the design file's reader and writer; not for its callers.

#include <QJsonObject>
#include <QString>
#include <variant>

#include "PipeChanges.h"

namespace ostivo::design_file {

// {"PortDiameter": 38, "Sections": [{"Section": "L23", "Parts": [{"Share": 0.4},
// {"Share": 0.6, "EndDiameter": 80, "Length": 130}]}], "Bends": [{"at_mm": 300,
// "angle_deg": 90, "direction_deg": 0, "cuts": 4, "length_mm": 120}]}: what was not typed is
// left out; a bend given by its largest cut has "cuts" 0 and "largest_cut_deg". A file without
// "Sections" or "Bends" has none of them. "clearance_mm" is there when the builder set one.
QJsonObject PipeObject(const BuiltPipe& pipe);
std::variant<BuiltPipe, QString> ReadPipe(const QJsonObject& object);

}  // namespace ostivo::design_file
