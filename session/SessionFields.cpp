/*
 * Directs the calculation's reads and writes of fields to the design document or the results'
 * texts. In edit mode the document's edited text takes precedence for fields with an index.
 */
#include "SessionFields.h"

#include "Quantities.h"

namespace ostivo {

namespace {

// Field values start at 1, so 1 to 21 fill the 21 slots.
std::size_t Slot(ResultField field) {
    return static_cast<std::size_t>(field) - 1;
}

}  // namespace

std::string SessionFields::InputText(InputField field) const {
    return document_.inputs[static_cast<std::size_t>(field) - 1];
}

std::string SessionFields::ResultText(ResultField field) const {
    if (const std::int16_t index = FieldIndexOf(field); document_.edit && index != 0) {
        return document_.edit->texts[static_cast<std::size_t>(index - 1)];
    }
    return results_[Slot(field)];
}

void SessionFields::SetResultText(ResultField field, std::string_view text) {
    results_[Slot(field)] = text;
    // Index 0 marks a field that cannot be edited.
    if (const std::int16_t index = FieldIndexOf(field); document_.edit && index != 0) {
        document_.edit->texts[static_cast<std::size_t>(index - 1)] = text;
    }
}

}  // namespace ostivo
