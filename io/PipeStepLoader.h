#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <variant>

#include "ConeTemplate.h"
#include "PipeModel.h"

namespace ostivo {

// The files the program takes its STEP writer from, the first there: in the package's private
// library folder as installed beside the program, else next to the program (as built). Only
// these, never one named by the environment or found in the current folder.
QStringList PipeStepModulePlaces();

// The pipe as built as STEP, as PipeStepBytes makes it, through the STEP writer module, which
// is loaded at the first call and kept; or why there is none, in words that follow the file's
// name: the module that is missing or cannot be loaded named too.
std::variant<QByteArray, QString> PipeStepThroughModule(const PipeModel& model,
                                                        const TemplateOptions& sheet);

}  // namespace ostivo
