#!/usr/bin/env python3
"""Fail when a committed demo resource differs from what its source makes.

Usage: check_demo_resources.py PROJECT_DIR

The screen's scene file is compiled again from its JSON, and the click sound
and button image are written again by their generator, into a temporary
folder; each must equal the committed file byte for byte.
"""

import filecmp
import os
import subprocess
import sys
import tempfile


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    project = argv[1]
    resources = os.path.join(project, "resources")
    tools = os.path.join(project, "tools")
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, os.path.join(tools, "scenec.py"),
                        os.path.join(resources, "DemoScreen.json"),
                        "-o", os.path.join(scratch, "DemoScreen.gebi")], check=True)
        subprocess.run([sys.executable, os.path.join(tools, "demo_assets.py"), scratch], check=True)
        stale = [name for name in ("DemoScreen.gebi", "click.wav", "button.png")
                 if not filecmp.cmp(os.path.join(scratch, name), os.path.join(resources, name), shallow=False)]
    for name in stale:
        print("resources/%s differs from what its source makes; rebuild it" % name, file=sys.stderr)
    if not stale:
        print("demo resources match their sources")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
