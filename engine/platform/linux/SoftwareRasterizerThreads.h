#pragma once

namespace engine {

// Mesa's software rasterizer starts a thread per processor and wakes them all
// for every frame. For a view of a phone's size the hand-over costs more
// processor time than the shading it shares out: a lobby frame at 568x320
// takes about half the process CPU shaded on the drawing thread alone, and
// still only a few milliseconds of it. A larger view gets a thread for each
// such share of its pixels, which keeps its frame inside a refresh: every
// thread beyond those adds hand-over and no speed a refresh needs (a run at
// 960x640 costs a twentieth more processor time on eight threads than on
// three).

// The processors this process may run on.
int usableProcessors();

// The rasterizer threads a view of this size is given on that many
// processors: 0 shades on the drawing thread; -1 leaves the driver's own
// choice (no view yet to go by).
int rasterizerThreadsForView(int widthInPixels, int heightInPixels, int processors);

// Passes that choice for this process's processors to the driver (its
// LP_NUM_THREADS setting) unless the environment already sets it. The driver
// reads it once, when it is loaded, so the first view of the process decides.
void chooseRasterizerThreads(int widthInPixels, int heightInPixels);

}  // namespace engine
