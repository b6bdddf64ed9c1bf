#!/usr/bin/env python3
"""scripts/dependencies on a small tree of its own: an include that runs up a
floor fails naming its file and line; includes down the floors pass."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "dependencies")


def tree(files):
    root = tempfile.mkdtemp()
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)
    return root


def run(root):
    return subprocess.run([sys.executable, SCRIPT, "check", root], capture_output=True, text=True)


DOWNWARDS = {
    "base/trim.h": '#include <string>\n#include "i18n/message_catalogue.h"\n',
    "spreadsheet/values.h": '#include "base/number_text.h"\n',
    "zeiss/r5_line.cpp": '#include "zeiss/r5_line.h"\n#include "app/workspace.h"\n',
    "zeiss/ui/r5_options_dialog.h": '#include "app/ui/catalogue_text.h"\n#include "points/point_list_options.h"\n',
    "levelling/network/level_runs.cpp": '#include "zeiss/m5_line.h"\n#include "spreadsheet/workbook.h"\n',
    "tests/zeiss/anything_test.cpp": '#include "cli/cli_runner.h"\n',
}


class DependencyScript(unittest.TestCase):
    def test_includes_down_the_floors_pass(self):
        result = run(tree(DOWNWARDS))
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_each_upward_include_fails_naming_its_line(self):
        files = dict(DOWNWARDS)
        files["spreadsheet/provenance.cpp"] = '#include "spreadsheet/provenance.h"\n#include "app/version.h"\n'
        files["serial/transfer_log.h"] = '#pragma once\n#include "zeiss/address_continuity.h"\n'
        files["base/angle.cpp"] = '#include "adjustment/angle.h"\n'
        files["points/ui/dialog.cpp"] = '#include "levelling/levelling_options.h"\n'
        result = run(tree(files))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(sorted(line.split(": includes")[0] for line in result.stderr.splitlines()),
                         ["base/angle.cpp:1", "points/ui/dialog.cpp:1", "serial/transfer_log.h:2",
                          "spreadsheet/provenance.cpp:2"])
        self.assertIn("spreadsheet may include only base, i18n", result.stderr)

    def test_a_folder_outside_the_table_fails(self):
        result = run(tree({"geodesy/ellipsoid.cpp": '#include "base/angle.h"\n'}))
        self.assertEqual(result.returncode, 1)
        self.assertIn("the folder geodesy is not in the table", result.stderr)


if __name__ == "__main__":
    unittest.main()
