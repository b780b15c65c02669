#include "game/screens/TWLHelpEventTarget.h"

namespace VRKLibrary {

TWLHelpEventTarget::TWLHelpEventTarget() : TWLTextPageEventTarget(kTitle, kPageFile, true) {}

}  // namespace VRKLibrary
