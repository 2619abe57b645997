#pragma once

#include <QByteArray>
#include <QString>
#include <variant>

#include "ConeTemplate.h"
#include "PipeModel.h"

namespace ostivo {

// The pipe as built as a STEP file (AP214) made with OpenCASCADE: each segment one solid of
// the templates' sheet, named as the segments table names it ("L12-2"), its surfaces the exact
// cone or cylinder and the cut planes. Dated with SOURCE_DATE_EPOCH when that is set, else
// with its start (1970-01-01), so that the same pipe gives the same bytes. Or why there is
// none, in words that follow the file's name.
std::variant<QByteArray, QString> PipeStepBytes(const PipeModel& model,
                                                const TemplateOptions& sheet);

}  // namespace ostivo
