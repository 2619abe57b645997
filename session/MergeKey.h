#pragma once

#include <cstdint>

#include "Fields.h"

namespace ostivo {

// What a step of the undo history is about, so that a run of changes to one thing (the
// keystrokes of one field, one template option changed again and again) makes one step while
// its edit is open. None never merges.
enum class MergeKey : int {
    None = -1,
    // The input window's fields Text1 to Text7.
    Power = 1,
    Volume,
    Rotation,
    ExhaustDuration,
    ExhaustWidth,
    ExhaustHeight,
    ExhaustDiameter,
    // The results window's nine editable fields, in the order of their field index.
    BMEP = 101,
    Tk,
    a0,
    K0,
    K1,
    K2,
    Kh,
    EXD,
    Lt,
    // The cone templates' options.
    Thickness = 201,
    DiameterBasis,
    Pieces,
    Lap,
    Guides,
    Paper,
    Units,
    // The tuning window's fields.
    Tuning = 301,
};

constexpr MergeKey InputKey(InputField field) {
    return static_cast<MergeKey>(static_cast<int>(MergeKey::Power) + static_cast<int>(field) -
                                 static_cast<int>(InputField::Text1));
}

// The key of the editable results field with field index `index` (1 to 9).
constexpr MergeKey EditedValueKey(std::int16_t index) {
    return static_cast<MergeKey>(static_cast<int>(MergeKey::BMEP) + index - 1);
}

static_assert(InputKey(InputField::Text7) == MergeKey::ExhaustDiameter);
static_assert(EditedValueKey(9) == MergeKey::Lt);

}  // namespace ostivo
