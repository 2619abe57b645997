#pragma once

// The options a design file may hold beside the design, each as a JSON object: the cone
// templates' and the tuning's (with the simulation's inside it). The parts of the design file's
// reader and writer; not for its callers.

#include <QJsonObject>
#include <QString>
#include <variant>

#include "ConeTemplate.h"
#include "TuningSettings.h"

namespace ostivo::design_file {

QJsonObject TemplatesObject(const TemplateSettings& templates);
std::variant<TemplateSettings, QString> ReadTemplates(const QJsonObject& object);

QJsonObject TuningObject(const TuningSettings& tuning);
// The tuning's inputs, texts as typed like the inputs of the design.
std::variant<TuningSettings, QString> ReadTuning(const QJsonObject& object);

}  // namespace ostivo::design_file
