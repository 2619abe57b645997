#pragma once

#include <string>
#include <string_view>

#include "Fields.h"

namespace ostivo {

// What a calculation run needs of the windows. The windows implement it over their widgets;
// tests and benchmarks implement it with a few strings in memory.
class ChamberFields {
  public:
    virtual ~ChamberFields() = default;

    // Input window.
    virtual std::string InputText(InputField field) const = 0;
    virtual bool DiameterOptionSelected() const = 0;  // Option1; otherwise Option2

    // Results window.
    virtual bool EditMode() const = 0;       // "Edit data below" checked
    virtual bool DependentMode() const = 0;  // "Data dependent" checked
    virtual std::string ResultText(ResultField field) const = 0;
    virtual void SetResultText(ResultField field, std::string_view text) = 0;
    virtual void ShowResults() = 0;
};

}  // namespace ostivo
