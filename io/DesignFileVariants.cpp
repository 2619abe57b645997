// The variants of a design file: each a name and the keys of a design, in a list.
#include "DesignFileVariants.h"

#include <set>
#include <string>

#include "DesignFileValues.h"

namespace ostivo::design_file {

namespace {

const QString kVariants = QStringLiteral("Variants");
const QString kName = QStringLiteral("Name");

// Where a variant stands, for a message: its place and, once known, its name.
QString Where(qsizetype index, const std::string& name) {
    const QString place = QStringLiteral("variant %1").arg(index + 1);
    return name.empty() ? place
                        : QStringLiteral("%1 (\"%2\")").arg(place, QString::fromStdString(name));
}

}  // namespace

QJsonArray VariantsArray(const std::vector<DesignVariant>& variants) {
    QJsonArray array;
    for (const DesignVariant& variant : variants) {
        QJsonObject object = DesignObject(DocumentOf(variant));
        object.insert(kName, QString::fromStdString(variant.name));
        array.append(object);
    }
    return array;
}

std::variant<std::vector<DesignVariant>, QString> ReadVariants(const QJsonValue& value) {
    if (!value.isArray()) {
        return QStringLiteral("expected a list for \"Variants\"");
    }
    const QJsonArray array = value.toArray();
    std::vector<DesignVariant> variants;
    std::set<std::string> names;
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject()) {
            return QStringLiteral("expected an object for %1 in \"Variants\"").arg(Where(i, {}));
        }
        const QJsonObject object = array.at(i).toObject();
        auto name = TextOf(object, kName);
        if (const auto* problem = std::get_if<QString>(&name)) {
            return QStringLiteral("%1 in %2 of \"Variants\"").arg(*problem, Where(i, {}));
        }
        const std::string& text = std::get<std::string>(name);
        if (QString::fromStdString(text).trimmed().isEmpty()) {
            return QStringLiteral("expected a name for \"Name\" in %1 of \"Variants\"")
                .arg(Where(i, {}));
        }
        if (!names.insert(text).second) {
            return QStringLiteral("the \"Name\" \"%1\" is given to two variants in \"Variants\"")
                .arg(QString::fromStdString(text));
        }
        // A variant is a design beside the file's own: it keeps no variants of its own.
        if (object.contains(kVariants)) {
            return QStringLiteral("a variant holds no \"Variants\": %1 does").arg(Where(i, text));
        }
        auto design = ReadDesignObject(object);
        if (const auto* problem = std::get_if<QString>(&design)) {
            return QStringLiteral("%1 in %2 of \"Variants\"").arg(*problem, Where(i, text));
        }
        variants.push_back(VariantOf(text, std::get<DesignDocument>(design)));
    }
    return variants;
}

}  // namespace ostivo::design_file
