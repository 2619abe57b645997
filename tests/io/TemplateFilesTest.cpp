// The templates' files for a table of engines, as their writers give them.
#include <gtest/gtest.h>

#include "ConeTemplate.h"
#include "TemplateDxf.h"
#include "TemplateEngines.h"
#include "TemplateSheets.h"
#include "TemplateSvg.h"

namespace ostivo {
namespace {

TEST(TemplateFiles, EveryEngineGivesCompleteReproducibleFiles) {
    TemplateOptions options;
    options.lap = 6;
    options.segments = 2;
    for (const TemplateEngine& engine : TemplateEngines()) {
        const auto all = DevelopSections(engine.state, options);
        const std::vector<Development> sections(all.begin(), all.end());
        const SheetHeading heading{"chamber.ostivo", EngineLine(engine.state, "."), ""};
        const auto first = TemplateDxf(sections, options, false, heading);
        const auto second = TemplateDxf(sections, options, false, heading);
        ASSERT_TRUE(first.has_value()) << engine.name;
        ASSERT_TRUE(second.has_value());
        EXPECT_EQ(*first, *second) << engine.name;
        EXPECT_NE(first->find("chamber.ostivo"), std::string::npos);
        // Every section is developed and drawn: none is left out.
        for (const Development& s : sections) {
            EXPECT_TRUE(s.Drawable()) << engine.name << " " << s.name << ": " << s.problem;
            EXPECT_NE(first->find("\n" + s.name + "\n"), std::string::npos) << s.name;
        }
        // No page without a piece's line on it: each tile page has its cut clipped to a window
        // that some of the cut's points or edges cross, as TilesTouched was judged above; here
        // the count of pages agrees with the one the window asks about, and sharing pages
        // never takes more than the sections printed one by one.
        const auto pages = TemplatePages(sections, options, 210, 297, ".", heading);
        int alone = 0;
        for (const Development& s : sections) {
            alone += PagesFor(s, options, 210, 297);
        }
        EXPECT_EQ(static_cast<int>(pages.size()), TemplatePageCount(sections, options, 210, 297))
            << engine.name;
        EXPECT_LE(static_cast<int>(pages.size()), alone) << engine.name;
    }
}

TEST(TemplateFiles, NothingDrawableGivesNoDrawing) {
    const std::vector<Development> huge = {Develop("L23", 40, 50, 1e7, TemplateOptions{}),
                                           Develop("L34", 0, 50, 100, TemplateOptions{})};
    ASSERT_TRUE(huge[0].Usable());
    ASSERT_FALSE(huge[0].Drawable());
    EXPECT_FALSE(TemplateDxf(huge, TemplateOptions{}, false).has_value());
    EXPECT_EQ(TooLargeToDraw(huge), "L23");
    EXPECT_TRUE(PlacePieces(huge, TemplateOptions{}).empty());
}

}  // namespace
}  // namespace ostivo
