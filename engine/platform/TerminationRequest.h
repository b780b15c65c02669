#pragma once

namespace engine {

// A request from outside the game to end it (SIGTERM, SIGINT), noted at any
// moment and acted on where it is safe: the frame loop ends at the next frame
// and quits as a player's quit does (the stores written), and a long loading
// loop stops between its steps. Nothing else happens in the signal handler.
class TerminationRequest {
public:
    // From now on SIGTERM and SIGINT are noted here instead of ending the process.
    static void install();
    static bool isRequested();
    // The signal that asked; 0 while none has.
    static int signalNumber();

    TerminationRequest() = delete;
};

}  // namespace engine
