#pragma once

// The variants of a design file, and the keys of a design that the file and each variant share.
// Parts of the design file's reader and writer; not for its callers.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <variant>
#include <vector>

#include "DesignFile.h"

namespace ostivo::design_file {

// The keys of a design (its inputs, "Port", "EditMode", "ConeTemplates", "Tuning", "Pipe"),
// without "format", "version" and the variants.
QJsonObject DesignObject(const DesignDocument& design);
// The design those keys give, with no variants, or what is wrong with them, quoting the key.
std::variant<DesignDocument, QString> ReadDesignObject(const QJsonObject& object);

// [{"Name": "Short header", "P": "24", ...}, ...]: each variant's name and its design's keys.
QJsonArray VariantsArray(const std::vector<DesignVariant>& variants);
// The variants under "Variants", or what is wrong with them: which variant, and the key.
std::variant<std::vector<DesignVariant>, QString> ReadVariants(const QJsonValue& value);

}  // namespace ostivo::design_file
