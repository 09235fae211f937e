// The full-frame clear that the drawing benchmarks are measured against, and the pictures they keep.
#pragma once

#include "platform/Surface.h"

#include <benchmark/benchmark.h>
#include <string>

namespace benchdraw {

// The host's frame size, at which every frame is drawn.
inline constexpr int kFrameWidth = 1280;
inline constexpr int kFrameHeight = 720;

// Writes every pixel of a frame once: the floor of drawing one. A file of drawing benchmarks
// registers it before them, so that a run measures it first.
void BM_ClearFullFrame(benchmark::State& state);

// With --pictures=DIR, writes the surface as DIR/NAME.png, so that a change of the renderer can
// be checked to change no picture (PNG is lossless: equal files, equal pixels). Nothing without it,
// and nothing for a name already written in this run.
[[nodiscard]] bool keepsPictures();
void keepPicture(const platform::Surface& surface, const std::string& name);

// The benchmarks' main. Every run of a benchmark named "BM_Draw..." gets the counter "xClear":
// its processor time over the clear's in the same run (over the clear's median when repeated).
int runDrawBenchmarks(int argc, char** argv);

} // namespace benchdraw
