#!/usr/bin/env python3
"""The floor check over scratch copies of the source tree, each with one include planted: it
fails on an include that points up or across, names the file and line, and passes includes
that point down. Run by CTest with the floor table of the build:

    PlantedIncludeTest.py --checker scripts/check-floors.py --root <source dir> <floor table>...
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGS = None

# name, the file planted (new in its folder), the include it holds, whether the check passes, the
# text its report must hold.
CASES = [
    ("CoreIncludesTheShell", "core/Planted.cpp", "ui/UiManager.h", False,
     "core/Planted.cpp:2: includes ui/UiManager.h"),
    ("CoreHeaderIncludesAds", "core/Planted.h", "ads/AdsManager.h", False, "core/Planted.h:2: includes ads/AdsManager.h"),
    ("ShellIncludesTheFarm", "ui/Planted.cpp", "farm/CowManager.h", False,
     "ui/Planted.cpp:2: includes farm/CowManager.h"),
    ("FarmIncludesTheFactory", "farm/Planted.cpp", "factory/MilkFactoryManager.h", False,
     "farm/Planted.cpp:2: includes factory/MilkFactoryManager.h"),
    ("FeatureIncludesAnotherFeature", "boosters/Planted.cpp", "treasure/TreasureHuntManager.h", False,
     "boosters/Planted.cpp:2: includes treasure/TreasureHuntManager.h"),
    ("EngineIncludesTheGame", "platform/Planted.cpp", "core/BigInt.h", False,
     "platform/Planted.cpp:2: includes core/BigInt.h"),
    ("FeatureIncludesTheLoop", "treasure/Planted.cpp", "farm/CowManager.h", True, "no include points up"),
    ("ShellIncludesCore", "ui/Planted.cpp", "core/GameManager.h", True, "no include points up"),
]


def floors():
    return [entry.partition("=")[0] for entry in ARGS.floors]


def scratch_copy(target):
    """The floors' sources only: the check reads nothing else."""
    for floor in floors():
        source = os.path.join(ARGS.root, floor)
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(target, floor),
                            ignore=lambda directory, names: [n for n in names if not os.path.isdir(
                                os.path.join(directory, n)) and not n.endswith((".h", ".cpp"))])


def check(root, table):
    run = subprocess.run([sys.executable, ARGS.checker, "--root", root] + table, capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


class PlantedIncludeTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="floors-")
        self.addCleanup(shutil.rmtree, self.scratch)
        scratch_copy(self.scratch)

    def test_the_tree_as_it_stands_passes(self):
        code, report = check(self.scratch, ARGS.floors)
        self.assertEqual(code, 0, report)

    def test_a_planted_include_is_caught_only_when_it_points_up_or_across(self):
        for name, planted, header, passes, expected in CASES:
            with self.subTest(name):
                path = os.path.join(self.scratch, planted)
                with open(path, "w") as source:
                    source.write(f'// planted\n#include "{header}"\n')
                code, report = check(self.scratch, ARGS.floors)
                os.remove(path)
                self.assertEqual(code == 0, passes, report)
                self.assertIn(expected, report)

    def test_a_floor_cannot_stand_on_one_above_it(self):
        # Listed bottom up, the table has no circle: ui standing on farm, which comes later, is refused.
        table = [entry if not entry.startswith("ui=") else "ui=ads,farm" for entry in ARGS.floors]
        code, report = check(self.scratch, table)
        self.assertNotEqual(code, 0)
        self.assertIn("ui stands on farm, which is not listed below it", report)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--checker", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("floors", nargs="+")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
