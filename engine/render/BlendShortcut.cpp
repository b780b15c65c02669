/*
 * Only the two usual blend functions get a cheaper draw; for example the additive SRC_ALPHA, ONE
 * pair always gets kBlend.
 */
#include "engine/render/BlendShortcut.h"

#include <GLES2/gl2.h>

namespace engine {

BlendShortcut::Need BlendShortcut::need(BlendFunc blendFunc, bool opaque, bool clear) {
    const bool usual = blendFunc.dst == GL_ONE_MINUS_SRC_ALPHA &&
                       (blendFunc.src == GL_ONE || blendFunc.src == GL_SRC_ALPHA);
    if (!usual) {
        return kBlend;
    }
    // Checked before opaque, so a call claiming both gets kSkip.
    if (clear) {
        return kSkip;
    }
    return opaque ? kReplace : kBlend;
}

}  // namespace engine
