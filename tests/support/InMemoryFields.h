#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ChamberFields.h"

namespace ostivo {

// The windows' fields as plain strings, for running the calculation without windows. It
// remembers the order of writes and how often the results were shown.
class InMemoryFields final : public ChamberFields {
  public:
    // The input window's start-up texts, in Text1 to Text7.
    std::array<std::string, 7> inputs{"24", "167", "7500", "185", "35", "25", "33.4"};
    bool diameterOption = true;
    bool editMode = false;
    bool dependentMode = false;
    std::array<std::string, 21> results{};
    std::vector<ResultField> writes;
    int shown = 0;

    std::string& Input(InputField field) { return inputs[static_cast<std::size_t>(field) - 1]; }
    std::string& Result(ResultField field) { return results[static_cast<std::size_t>(field) - 1]; }

    std::string InputText(InputField field) const override {
        return inputs[static_cast<std::size_t>(field) - 1];
    }
    bool DiameterOptionSelected() const override { return diameterOption; }
    bool EditMode() const override { return editMode; }
    bool DependentMode() const override { return dependentMode; }
    std::string ResultText(ResultField field) const override {
        return results[static_cast<std::size_t>(field) - 1];
    }
    void SetResultText(ResultField field, std::string_view text) override {
        Result(field).assign(text);
        writes.push_back(field);
    }
    void ShowResults() override { ++shown; }
};

}  // namespace ostivo
