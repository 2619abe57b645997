// The templates' files for a table of engines, as their writers give them.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "ConeTemplate.h"
#include "TemplateDxf.h"
#include "TemplateEngines.h"
#include "TemplateSheets.h"
#include "TemplateSvg.h"
#include "TestFiles.h"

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

// Extreme sections, as edit mode can make them, through every file of the templates: each file
// is made (or refused, for a DXF with nothing to draw), stays bounded in size and takes bounded
// work; the sanitizer build runs the same.
TEST(TemplateFiles, ExtremeSectionsThroughEveryFileStayBounded) {
    TemplateOptions options;
    options.lap = 5;
    options.segments = 3;
    for (const double d1 : {1e-300, 1e-6, 40.7, 1e6, 1e13, 1e300}) {
        for (const double d2 : {40.7, 40.7000001, 1e300}) {
            for (const double length : {1e-300, 300.0, 1e154, 1e300}) {
                const Development d = Develop("L12", d1, d2, length, options);
                if (!d.Usable()) {
                    continue;
                }
                const std::vector<Development> one = {d};
                const SheetHeading heading{"extreme.ostivo", "", "2026-01-01"};
                const auto pages = TemplatePages(one, options, 210, 297, ".", heading);
                EXPECT_LE(pages.size(), std::size_t{2000}) << d1 << " " << d2 << " " << length;
                const std::string svg =
                    TemplateSvg(TemplateLayout(one, options, Pen::Fine, heading));
                EXPECT_LT(svg.size(), std::size_t{8} << 20) << d1 << " " << d2 << " " << length;
                const auto dxf = TemplateDxf(one, options, false, heading);
                EXPECT_EQ(dxf.has_value(), d.Drawable()) << d1 << " " << d2 << " " << length;
                if (dxf) {
                    EXPECT_LT(dxf->size(), std::size_t{16} << 20);
                }
            }
        }
    }
}

// Every text of a DXF, read back by ezdxf as an AutoCAD 2000 reader decodes it, is the text meant:
// degree signs, superscripts and any character of a design's name; the title says the drawing's
// units.
TEST(TemplateFiles, DxfTextsReadBackExactly) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto all = DevelopSections(TemplateEngines().front().state, TemplateOptions{});
    const std::vector<Development> sections(all.begin(), all.end());
    const struct {
        const char* name;
        const char* engine;
        bool inches;
        const char* scale;
    } cases[] = {
        {"racer.ostivo", "24 hp, 167 cm\u00b3, 7500 rpm, exhaust open 185\u00b0", false,
         "millimetres"},
        {"100% Ren\u00e9's ^pipe\\ \u00d8 \u00b1 \u2014 \u6771 \U0001F600.ostivo",
         "24 hp, 167 cm\u00b3, 7500 rpm, exhaust open 185\u00b0 %\u00b0", true, "inches"},
    };
    for (const auto& c : cases) {
        const SheetHeading heading{c.name, c.engine, ""};
        const auto dxf = TemplateDxf(sections, TemplateOptions{}, c.inches, heading);
        ASSERT_TRUE(dxf.has_value());
        // Nothing beyond ASCII in the file, whatever the reader's code page.
        EXPECT_TRUE(std::all_of(dxf->begin(), dxf->end(),
                                [](char b) { return static_cast<unsigned char>(b) < 0x80; }));
        const QString path = folder.filePath(QStringLiteral("t.dxf"));
        ASSERT_TRUE(Write(path, QByteArray::fromStdString(*dxf)));
        const ToolRun read =
            RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OSTIVO_DXF_TEXTS), path});
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        const QJsonObject file = QJsonDocument::fromJson(read.output).object();
        EXPECT_EQ(file.value("codepage").toString(), QStringLiteral("ANSI_1252"));
        EXPECT_EQ(file.value("errors").toInt(-1), 0);
        const QJsonArray texts = file.value("texts").toArray();
        ASSERT_GT(texts.size(), 3);
        EXPECT_EQ(texts[0].toString(),
                  QStringLiteral("Cone templates of ") + QString::fromUtf8(c.name));
        EXPECT_EQ(texts[1].toString(), QString::fromUtf8(c.engine));
        EXPECT_EQ(texts[2].toString(),
                  QStringLiteral("Sheet 1.00 mm, inside diameters, butt weld; scale 1:1, ") +
                      QLatin1String(c.scale));
    }
}

// A pipe as built of nine sections, the header split and a diffuser in two stages: every part is
// drawn and labelled by its name in the pipe, on the pages and in the DXF.
TEST(TemplateFiles, EverySectionOfAPipeAsBuiltIsDrawnByItsName) {
    const DesignState design = TemplateEngines().front().state;
    PipeSections nine = SectionsOf(design);
    ASSERT_FALSE(Split(nine, 0, 40));
    ASSERT_FALSE(Split(nine, 3, nine[3].length * 0.6));
    ASSERT_EQ(nine.size(), 9u);
    const TemplateOptions options;
    const auto sections = DevelopSections(nine, options);
    const SheetHeading heading{"chamber.ostivo", EngineLine(design, "."), ""};
    const auto dxf = TemplateDxf(sections, options, false, heading);
    ASSERT_TRUE(dxf.has_value());
    for (const char* name : {"L01a", "L01b", "L12", "L23a", "L23b", "L34", "L45", "L56", "L67"}) {
        EXPECT_NE(dxf->find("\n" + std::string(name) + "\n"), std::string::npos) << name;
    }
    EXPECT_EQ(dxf->find("\nL01\n"), std::string::npos);
    const auto pages = TemplatePages(sections, options, 210, 297, ".", heading);
    EXPECT_EQ(static_cast<int>(pages.size()), TemplatePageCount(sections, options, 210, 297));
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
