"""Tests of check_layers.py on small trees made for each rule."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402


class LayerRules(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        # One header in every layer, for the others to include.
        for path in ("engine/core/GENode.h", "engine/platform/GELog.h", "engine/platform/linux/EAGLView.h",
                     "engine/render/GESprite.h", "engine/extensions/GEBReader.h", "game/screens/VRKMenu.h",
                     "game/foundation/Json.h", "game/course/TWLPlatform.h", "game/account/TWLSocialUser.h",
                     "game/run/GameEventTarget.h", "game/devscreens/T_Title.h", "game/app/installGameHooks.h",
                     "app/linux/AppController.h", "tests/support/TestSupport.h"):
            self.write(path, "#pragma once\n")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)

    def faults_of(self, path, includes):
        self.write(path, "".join(f"#include {name}\n" for name in includes))
        return check_layers.check_file(self.root, path)

    def test_each_layer_may_include_itself_and_what_lies_below(self):
        cases = [
            ("engine/core/A.cpp", ['"engine/core/GENode.h"', '"engine/platform/GELog.h"', "<zlib.h>"]),
            ("engine/platform/B.h", ['"engine/platform/GELog.h"']),
            ("engine/platform/linux/C.cpp", ['"engine/core/GENode.h"', '"engine/platform/GELog.h"',
                                             "<SDL2/SDL.h>", "<EGL/egl.h>", "<curl/curl.h>", "<png.h>",
                                             "<jpeglib.h>", "<ft2build.h>", "FT_FREETYPE_H", "<libxml/tree.h>",
                                             "<GLES2/gl2.h>"]),
            ("engine/render/D.cpp", ['"engine/core/GENode.h"', '"engine/platform/GELog.h"', "<GLES2/gl2.h>"]),
            ("engine/extensions/E.cpp", ['"engine/render/GESprite.h"', '"engine/core/GENode.h"']),
            ("game/net/F.cpp", ['"game/foundation/Json.h"', '"engine/extensions/GEBReader.h"',
                                '"engine/render/GESprite.h"', '"engine/platform/GELog.h"']),
            ("game/run/J.cpp", ['"game/account/TWLSocialUser.h"', '"game/course/TWLPlatform.h"',
                                '"game/foundation/Json.h"', "<GLES2/gl2.h>"]),
            ("game/screens/K.cpp", ['"game/run/GameEventTarget.h"', '"game/account/TWLSocialUser.h"']),
            ("game/app/L.cpp", ['"game/devscreens/T_Title.h"', '"game/screens/VRKMenu.h"']),
            ("app/linux/G.cpp", ['"engine/platform/linux/EAGLView.h"', '"game/screens/VRKMenu.h"', "<SDL2/SDL.h>"]),
            ("bench/I.cpp", ['"engine/platform/linux/EAGLView.h"', "<SDL.h>", "<EGL/egl.h>", "<GLES2/gl2.h>"]),
            ("tests/engine/core/H.cpp", ['"engine/platform/linux/EAGLView.h"', '"tests/support/TestSupport.h"',
                                         "<GLES2/gl2.h>"]),
        ]
        for path, includes in cases:
            with self.subTest(path=path):
                self.assertEqual(self.faults_of(path, includes), [])

    def test_an_include_of_a_higher_layer_is_a_fault(self):
        cases = [
            ("engine/core/A.cpp", '"engine/render/GESprite.h"', "engine/core may not include engine/render"),
            ("engine/core/A.cpp", '"engine/platform/linux/EAGLView.h"',
             "engine/core may not include engine/platform/linux"),
            ("engine/platform/B.h", '"engine/core/GENode.h"', "engine/platform may not include engine/core"),
            ("engine/platform/B.h", '"engine/platform/linux/EAGLView.h"',
             "engine/platform may not include engine/platform/linux"),
            ("engine/platform/linux/C.cpp", '"engine/render/GESprite.h"',
             "engine/platform/linux may not include engine/render"),
            ("engine/render/D.cpp", '"engine/extensions/GEBReader.h"',
             "engine/render may not include engine/extensions"),
            ("engine/render/D.cpp", '"engine/platform/linux/EAGLView.h"',
             "engine/render may not include engine/platform/linux"),
            ("engine/extensions/E.cpp", '"game/screens/VRKMenu.h"', "engine/extensions may not include game"),
            ("game/net/F.cpp", '"engine/platform/linux/EAGLView.h"',
             "game/net may not include engine/platform/linux"),
            ("game/net/F.cpp", '"app/linux/AppController.h"', "game/net may not include app"),
            ("game/net/F.cpp", '"game/course/TWLPlatform.h"', "game/net may not include game/course"),
            ("game/foundation/M.cpp", '"game/screens/VRKMenu.h"', "game/foundation may not include game/screens"),
            ("game/account/N.cpp", '"game/run/GameEventTarget.h"', "game/account may not include game/run"),
            ("game/run/J.cpp", '"game/screens/VRKMenu.h"', "game/run may not include game/screens"),
            ("game/screens/K.cpp", '"game/devscreens/T_Title.h"', "game/screens may not include game/devscreens"),
            ("game/devscreens/O.cpp", '"game/app/installGameHooks.h"',
             "game/devscreens may not include game/app"),
        ]
        for path, include, fault in cases:
            with self.subTest(path=path, include=include):
                faults = self.faults_of(path, [include])
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(fault, faults[0])
                self.assertTrue(faults[0].startswith(path + ":1:"))

    def test_third_party_headers_stay_in_their_layers(self):
        cases = [
            ("engine/core/A.cpp", "<GLES2/gl2.h>", "GLES2"),
            ("engine/core/A.cpp", "<libxml/parser.h>", "libxml2"),
            ("engine/platform/B.h", "<GLES2/gl2.h>", "GLES2"),
            ("engine/render/D.cpp", "<EGL/egl.h>", "platform libraries"),
            ("engine/extensions/E.cpp", "<curl/curl.h>", "platform libraries"),
            ("engine/extensions/E.cpp", "<SDL_mixer.h>", "platform libraries"),
            ("engine/render/D.cpp", "FT_FREETYPE_H", "platform libraries"),
            ("game/net/F.cpp", "<png.h>", "platform libraries"),
            ("game/run/I.cpp", "<SDL2/SDL.h>", "platform libraries"),
            ("bench/I.cpp", "<libxml/parser.h>", "libxml2"),
        ]
        for path, include, family in cases:
            with self.subTest(path=path, include=include):
                faults = self.faults_of(path, [include])
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(f"may not include {family}", faults[0])

    def test_includes_name_an_existing_file_from_the_root_in_quotes(self):
        cases = [
            ("engine/core/A.cpp", '"GENode.h"', "not a project file named from the root"),
            ("engine/core/A.cpp", '"../core/GENode.h"', "not a project file named from the root"),
            ("tests/engine/core/H.cpp", '"engine/core/Missing.h"', "not a project file named from the root"),
            ("engine/render/D.cpp", "<engine/core/GENode.h>", "include it in quotes"),
        ]
        for path, include, fault in cases:
            with self.subTest(path=path, include=include):
                faults = self.faults_of(path, [include])
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(fault, faults[0])

    def test_a_game_folder_on_no_floor_is_a_fault(self):
        faults = self.faults_of("game/misc/P.cpp", ['"game/foundation/Json.h"'])
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("game/misc is on none of the game's floors", faults[0])

    def test_the_whole_tree_is_walked_and_reported(self):
        self.write("engine/core/Good.cpp", '#include "engine/core/GENode.h"\n')
        self.write("engine/core/Bad.cpp", '#include "engine/render/GESprite.h"\n')
        self.write("game/net/Bad.h", '// a comment\n#include <curl/curl.h>\n')
        self.assertEqual(check_layers.check_tree(self.root), [
            'engine/core/Bad.cpp:1: engine/core may not include engine/render ("engine/render/GESprite.h")',
            "game/net/Bad.h:2: game/net may not include platform libraries (<curl/curl.h>)",
        ])
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            self.assertEqual(check_layers.main(["check_layers.py", self.root]), 1)
        self.assertEqual(len(printed.getvalue().splitlines()), 2)
        os.remove(os.path.join(self.root, "engine/core/Bad.cpp"))
        os.remove(os.path.join(self.root, "game/net/Bad.h"))
        self.assertEqual(check_layers.main(["check_layers.py", self.root]), 0)


if __name__ == "__main__":
    unittest.main()
