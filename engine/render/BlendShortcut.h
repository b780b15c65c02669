#pragma once

#include "engine/core/GETypes.h"

namespace engine {

// What a draw with one of the usual blend functions needs, from what is known
// of the alpha of everything it would write. Blending a fully opaque source
// with ONE_MINUS_SRC_ALPHA keeps nothing of what is below, so the draw may
// replace it; a source that adds nothing may be skipped. Either gives the
// same pixels as blending, and the software driver has far less to do.
class BlendShortcut {
public:
    enum Need {
        kBlend,    // blend as asked
        kReplace,  // draw without blending
        kSkip,     // draw nothing: every pixel would stay as it is
    };

    // `opaque`: every fragment's alpha is exactly one. `clear`: every
    // fragment's alpha is zero, and with a source factor of ONE its colour too.
    static Need need(BlendFunc blendFunc, bool opaque, bool clear);
};

}  // namespace engine
