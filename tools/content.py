#!/usr/bin/python3
"""Builds the game's resource root from the sources in content/.

  content.py build SOURCE --root ROOT [--depfile FILE] [--record FILE]
  content.py update --root ROOT --records DIR [--jobs N] [--depfile FILE --stamp FILE]
  content.py all --root ROOT
  content.py prune --root ROOT [--records DIR]
  content.py list        (each source, a tab, and the files it makes)

--content names the sources' folder (default: content/ beside tools/).
update builds only the sources that are out of date, all in one process and
a few forked from it (the kit is imported once), then prunes; it is what the
build system runs. A refused source prints "content: <source file>: <why>" and exits with 1,
writing nothing.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

# Another python3 earlier on the PATH (pyenv, a virtual environment) lacks Debian's modules.
try:
    import PIL  # noqa: F401
    import fontTools  # noqa: F401
    import numpy  # noqa: F401
except ImportError as missing:
    sys.exit("content: %s has no module %s: run the tools with Debian's /usr/bin/python3 "
             "(apt-get install python3-pil python3-numpy python3-fonttools, or tools/setup.sh)"
             % (sys.executable, missing.name))

from contentkit.build import build_all, build_source, prune, update  # noqa: E402
from contentkit.errors import ContentError  # noqa: E402
from contentkit.sources import check_unique_outputs, discover  # noqa: E402

DEFAULT_CONTENT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "content")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Build the resource root from content/.")
    parser.add_argument("--content", default=DEFAULT_CONTENT, help="the sources' folder")
    commands = parser.add_subparsers(dest="command", required=True)
    one = commands.add_parser("build", help="build one source")
    one.add_argument("source")
    one.add_argument("--root", required=True)
    one.add_argument("--depfile")
    one.add_argument("--record")
    changed = commands.add_parser("update", help="build the sources that are out of date, then prune")
    changed.add_argument("--root", required=True)
    changed.add_argument("--records", required=True)
    changed.add_argument("--jobs", type=int)
    changed.add_argument("--depfile")
    changed.add_argument("--stamp")
    every = commands.add_parser("all", help="build every source")
    every.add_argument("--root", required=True)
    clean = commands.add_parser("prune", help="delete files no source makes")
    clean.add_argument("--root", required=True)
    clean.add_argument("--records")
    commands.add_parser("list", help="print each source and the files it makes")
    args = parser.parse_args(argv)

    try:
        if args.command == "build":
            build_source(args.source, args.content, args.root, args.depfile, args.record)
        elif args.command == "update":
            built, errors = update(args.content, args.root, args.records, args.jobs, args.depfile, args.stamp)
            for error in errors:
                print("content: %s" % error, file=sys.stderr)
            if errors:
                return 1
            if built:
                print("built %d of the content sources into %s" % (len(built), args.root))
        elif args.command == "all":
            built = build_all(args.content, args.root)
            print("built %d sources into %s" % (len(built), args.root))
        elif args.command == "prune":
            for name in prune(args.content, args.root, args.records):
                print("removed %s (no source makes it)" % name)
        else:
            sources = discover(args.content)
            check_unique_outputs(sources)
            for source in sources:
                print("%s\t%s" % (os.path.relpath(source.path, args.content), " ".join(source.outputs)))
    except ContentError as e:
        print("content: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
