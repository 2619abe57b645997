#pragma once

#include <array>
#include <string>

#include "ChamberFields.h"
#include "DesignFile.h"

namespace ostivo {

// The calculation's fields over a design document and the results' texts: the inputs, the
// port option, the edit-mode switches and the edited values come from the document; what a run
// writes goes into the results' texts, and in edit mode into the document's edited values too.
class SessionFields final : public ChamberFields {
  public:
    SessionFields(DesignDocument& document, std::array<std::string, 21>& results)
        : document_(document), results_(results) {}

    std::string InputText(InputField field) const override;
    bool DiameterOptionSelected() const override { return document_.diameterOption; }
    bool EditMode() const override { return document_.edit.has_value(); }
    bool DependentMode() const override { return !document_.edit || document_.edit->dependent; }
    std::string ResultText(ResultField field) const override;
    void SetResultText(ResultField field, std::string_view text) override;
    void ShowResults() override { shown_ = true; }

    bool Shown() const { return shown_; }

  private:
    DesignDocument& document_;
    std::array<std::string, 21>& results_;
    bool shown_ = false;
};

}  // namespace ostivo
