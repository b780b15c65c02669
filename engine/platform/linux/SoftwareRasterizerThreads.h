#pragma once

namespace engine {

// Mesa's software rasterizer starts a thread per processor and wakes them all
// for every frame. For a view of a phone's size the hand-over costs more
// processor time than the shading it shares out: a lobby frame at 568x320
// takes about half the process CPU shaded on the drawing thread alone, and
// still only a few milliseconds of it. Larger views keep the driver's threads,
// which a frame there needs to stay inside a refresh.

// The rasterizer threads a view of this size is given: 0 shades on the
// drawing thread; -1 leaves the driver's own choice.
int rasterizerThreadsForView(int widthInPixels, int heightInPixels);

// Passes that choice to the driver (its LP_NUM_THREADS setting) unless the
// environment already sets it. The driver reads it once, when it is loaded,
// so the first view of the process decides.
void chooseRasterizerThreads(int widthInPixels, int heightInPixels);

}  // namespace engine
