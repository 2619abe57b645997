#pragma once

#include <QByteArray>
#include <QString>
#include <variant>

#include "ConeTemplate.h"
#include "PipeMesh.h"
#include "PipeModel.h"

namespace ostivo {

// The sheet's surfaces from the templates' thickness and the diameters' basis.
Wall WallOf(const TemplateOptions& options);

// The mesh as binary STL, in mm: an 80-byte header, the count of triangles and each triangle
// (its unit normal, its three corners counter-clockwise seen from outside, an attribute of 0),
// little-endian on every machine.
QByteArray StlBytes(const PipeMesh& mesh);

// The pipe as built as a binary STL file of closed shells, one a segment, of the sheet the
// templates give; or why there is none, in words that follow the file's name.
std::variant<QByteArray, QString> PipeStlBytes(const PipeModel& model,
                                               const TemplateOptions& sheet);

}  // namespace ostivo
