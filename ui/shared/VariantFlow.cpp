/*
 * Asks for a name and hands the design on screen to the session under it, repeating until the
 * session accepts the name or the dialog is cancelled.
 */
#include "VariantFlow.h"

#include <algorithm>
#include <string>

#include "DesignSession.h"
#include "Desktop.h"

namespace ostivo {

namespace {

// "Variant N" with the least N no variant has.
QString FreeName(const DesignDocument& design) {
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Variant %1").arg(n);
        const std::string text = name.toStdString();
        // With "Variant 1" and "Variant 3" taken, n = 2 is returned. The search ends at the latest
        // one past the number of variants.
        if (std::none_of(design.variants.begin(), design.variants.end(),
                         [&](const DesignVariant& v) { return v.name == text; })) {
            return name;
        }
    }
}

}  // namespace

void KeepAsVariant(Desktop& desktop, QWidget* parent, DesignSession& session) {
    const QString title = QStringLiteral("Keep as variant");
    QString offered = FreeName(session.Document());
    while (const auto name = desktop.AskText(parent, QStringLiteral("The name of the variant:"),
                                             title, offered)) {
        const auto refused = session.KeepVariant(name->toStdString(), session.Document());
        if (!refused) {
            return;
        }
        desktop.ShowMessage(
            parent, QStringLiteral("The design is not kept as a variant: %1.").arg(*refused),
            kApplicationTitle);
        // The refused text comes back in the next dialog, to be corrected rather than typed again.
        offered = *name;
    }
}

}  // namespace ostivo
