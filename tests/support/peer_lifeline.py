"""Ends a test's peer when the test that started it ends, however it ends.

The test (tests/support/PeerProcess.h) holds the write end of a pipe whose
read end the peer inherits as the descriptor PEER_LIFELINE_FD; reading it
gives end-of-file once the test is gone, crashed or killed included.
"""

import os
import threading


def watch():
    descriptor = os.environ.get("PEER_LIFELINE_FD")
    if not descriptor:
        return

    def wait():
        while os.read(int(descriptor), 1):
            pass
        os._exit(0)

    threading.Thread(target=wait, daemon=True).start()
