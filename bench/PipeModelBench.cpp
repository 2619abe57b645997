// The pipe as built from its sections and bends: the calculated pipe with four bends of four
// cuts, its segments laid out in space with their figures, and every segment's flat pattern; and
// the same with the mesh of its sheet, as the 3D view shows it. The goal is 10 ms for either.
#include <benchmark/benchmark.h>

#include "BentPipe.h"
#include "CalculatedDesign.h"
#include "PipeMesh.h"
#include "SegmentPattern.h"

namespace {

void WholePipeModel(benchmark::State& run) {
    const ostivo::PipeSections sections = ostivo::SectionsOf(ostivo::Calculated());
    const std::vector<ostivo::Bend> bends = ostivo::FourBends(sections);
    for (auto _ : run) {
        const ostivo::PipeModel model = ostivo::BuildPipeModel(sections, bends);
        std::size_t points = 0;
        for (const ostivo::Segment& segment : model.segments) {
            const ostivo::SegmentPattern pattern = ostivo::DevelopSegment(segment, {.grow = 1.0});
            points += pattern.startEdge.size() + pattern.endEdge.size();
        }
        benchmark::DoNotOptimize(points);
    }
}
BENCHMARK(WholePipeModel)->Unit(benchmark::kMillisecond);

void WholePipeModelWithMesh(benchmark::State& run) {
    const ostivo::PipeSections sections = ostivo::SectionsOf(ostivo::Calculated());
    const std::vector<ostivo::Bend> bends = ostivo::FourBends(sections);
    for (auto _ : run) {
        const ostivo::PipeModel model = ostivo::BuildPipeModel(sections, bends);
        std::size_t points = 0;
        for (const ostivo::Segment& segment : model.segments) {
            const ostivo::SegmentPattern pattern = ostivo::DevelopSegment(segment, {.grow = 1.0});
            points += pattern.startEdge.size() + pattern.endEdge.size();
        }
        const ostivo::PipeMesh mesh = ostivo::MeshOf(model, {{0, 2}});
        for (const ostivo::SegmentMesh& part : mesh.segments) {
            points += part.points.size();
        }
        benchmark::DoNotOptimize(points);
    }
}
BENCHMARK(WholePipeModelWithMesh)->Unit(benchmark::kMillisecond);

}  // namespace
