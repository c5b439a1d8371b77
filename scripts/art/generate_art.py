#!/usr/bin/env python3
"""Writes every generated sprite into assets/art/. Run: python3 scripts/art/generate_art.py"""

import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import boosters  # noqa: E402
import cows  # noqa: E402
import daily  # noqa: E402
import factory  # noqa: E402
import farm  # noqa: E402
import extras  # noqa: E402
import icons  # noqa: E402
import research  # noqa: E402
import treasure  # noqa: E402
import ui  # noqa: E402

MODULES = [ui, cows, farm, factory, icons, extras, treasure, daily, boosters, research]

if __name__ == "__main__":
    names = []
    for module in MODULES:
        names += module.build()
    print(f"{len(names)} sprites written")
