#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ConeTemplate.h"
#include "PipeChanges.h"
#include "TuningSettings.h"

namespace ostivo {

// The values of the nine editable results fields in edit mode, by field index (1 to 9).
struct EditedValues {
    bool dependent = true;  // "Data dependent" checked
    std::int16_t activeField = 0;
    std::array<std::string, 9> texts;

    // Declared here, before DesignDocument's defaulted == uses it.
    friend bool operator==(const EditedValues&, const EditedValues&) = default;
};

// A design kept under a name beside the one being edited, in its file: what a design holds (see
// DesignDocument), but no variants of its own. Declared before DesignDocument, which holds a list
// of them and compares them with its defaulted ==.
struct DesignVariant {
    std::string name;  // not empty, and no other variant of the file has it
    std::array<std::string, 7> inputs;
    bool diameterOption = true;
    std::optional<EditedValues> edit = {};
    std::optional<TemplateSettings> templates = {};
    std::optional<TuningSettings> tuning = {};
    std::optional<BuiltPipe> pipe = {};

    friend bool operator==(const DesignVariant&, const DesignVariant&) = default;
};

// A design as the user saves it: the input window's seven texts exactly as typed (in the order
// of its fields Text1 to Text7), the port option, in edit mode the edited values, and the cone
// templates' options once that window has been used, the tuning's inputs once changed, and the
// pipe as built (the builder's changes to the calculated sections, and the bends) once changed.
struct DesignDocument {
    std::array<std::string, 7> inputs;
    bool diameterOption = true;
    std::optional<EditedValues> edit;
    std::optional<TemplateSettings> templates = {};
    std::optional<TuningSettings> tuning = {};  // once the tuning's inputs were changed
    std::optional<BuiltPipe> pipe = {};         // once the pipe as built was changed
    std::vector<DesignVariant> variants = {};   // the designs kept beside it, in the order kept

    friend bool operator==(const DesignDocument&, const DesignDocument&) = default;
};

// `design` kept as a variant named `name`, without the variants it holds.
inline DesignVariant VariantOf(std::string name, const DesignDocument& design) {
    // Every member named: a member added to the design must be added to a variant too.
    const auto& [inputs, diameterOption, edit, templates, tuning, pipe, variants] = design;
    return DesignVariant{std::move(name), inputs, diameterOption, edit, templates, tuning, pipe};
}

// The design a variant holds, with no variants.
inline DesignDocument DocumentOf(const DesignVariant& variant) {
    const auto& [name, inputs, diameterOption, edit, templates, tuning, pipe] = variant;
    return DesignDocument{inputs, diameterOption, edit, templates, tuning, pipe, {}};
}

// Whether two documents hold the same design, whatever variants each keeps beside it: what is
// worked out from a design belongs to both.
inline bool SameDesign(const DesignDocument& a, const DesignDocument& b) {
    return DocumentOf(VariantOf({}, a)) == DocumentOf(VariantOf({}, b));
}

// Design files are documents, not data dumps: anything larger is not one of ours.
inline constexpr qint64 kLargestDesignFile = 1024 * 1024;

// The file: a JSON object in UTF-8 whose keys are the quantities' names in DesignState. The
// variants, when there are any, under "Variants": a list of objects, each with its "Name" and the
// keys of a design (no "format", "version" or "Variants").
QByteArray DesignFileBytes(const DesignDocument& design);

// The design in a file's bytes, or what is wrong with them, in words that quote the key as it
// stands in the file: "expected a text for "V"". Unknown keys are ignored.
std::variant<DesignDocument, QString> ParseDesignFile(const QByteArray& bytes);

// Reads the whole file first (refusing one larger than kLargestDesignFile), then parses it.
std::variant<DesignDocument, QString> ReadDesignFile(const QString& path);

}  // namespace ostivo
