#pragma once

// A design document calculated as opening it in the windows does, and the same document with one
// dimension set to a value: what a study's steps and a retarget's trials are made of.

#include <optional>
#include <string>
#include <variant>

#include "DesignFile.h"
#include "DesignState.h"
#include "DimensionKey.h"
#include "PipeSections.h"

namespace ostivo {

struct DesignCase {
    DesignDocument document;
    DesignState state;
    PipeSections pipe;  // the pipe as built
};

// The document calculated through the session's calculation module (Module1::Open: a complete
// run, then in edit mode the run of its last edit), or the fault's message as the window shows
// it. `decimalSeparator` is the user's.
std::variant<DesignCase, std::string> CalculateDocument(const DesignDocument& document,
                                                        const std::string& decimalSeparator);

// `design` with `key` set to `value`, calculated again: an input is typed as the shortest text
// of the number, a section's figure is kept as the builder's change of the pipe as built. Or why
// it cannot be: the builder's change refused, or the calculation's fault.
std::variant<DesignCase, std::string> SetDimension(const DesignCase& design,
                                                   const DimensionKey& key, double value,
                                                   const std::string& decimalSeparator);

}  // namespace ostivo
