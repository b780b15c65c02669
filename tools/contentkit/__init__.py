"""Builders of the game's resource root from the readable sources in content/.

Each kind of source lives in its own folder of content/ and is built by the
module of the same name; tools/content.py is the command line.
"""
