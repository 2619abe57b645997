// Writes the default engine's templates as DXF, as a memory checker runs it, and says how long
// the drawing is.
#include <cstdio>
#include <vector>

#include "TemplateDxf.h"
#include "TemplateEngines.h"

int main() {
    using namespace ostivo;
    TemplateOptions options;
    options.lap = 6;
    options.segments = 2;
    const auto sections = DevelopSections(TemplateEngines().front().state, options);
    const auto dxf =
        TemplateDxf(std::vector<Development>(sections.begin(), sections.end()), options, false);
    if (!dxf || dxf->empty()) {
        return 1;
    }
    std::printf("%zu bytes of DXF\n", dxf->size());
    return 0;
}
