#!/usr/bin/env python3
"""Writes a data folder holding an open full field: every species unlocked at its top level, a high
factory level and a rich player, with today's sign-in already taken so that no dialog covers the
field at start. Whole-process timings of `pasture --headless --data-dir DIR` start from it.
The sign-in counts as taken for the calendar day the script runs on: a folder written on an earlier
day opens the next day's sign-in.

Usage: bench/full_field_data.py DIR [--assets ASSETS_DIR]

DIR must not hold preferences yet."""

import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "scripts"))
import prefs_store  # noqa: E402
import time

SPECIES_LEVEL = 50
FACTORY_LEVEL = 100
GAME_LEVEL = 50


def full_roster(assets: pathlib.Path) -> dict:
    roster = json.loads((assets / "data" / "TaskData.json").read_text())["cowDatas"]
    for species in roster["cowDatas"]:
        species["level"] = SPECIES_LEVEL
        species["unlock"] = True
    return roster


def signed_in_today(assets: pathlib.Path) -> dict:
    record = json.loads((assets / "data" / "GameData.json").read_text())
    sign_in = record["signInData"]
    sign_in["data"][sign_in["index"]]["isReceived"] = True
    sign_in["signInTime"] = int(time.time())
    return record


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir", type=pathlib.Path)
    parser.add_argument("--assets", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / "assets")
    args = parser.parse_args()
    values = [
        ("CowData", "text", json.dumps(full_roster(args.assets), separators=(",", ":"))),
        ("gameData", "text", json.dumps(signed_in_today(args.assets), separators=(",", ":"))),
        ("factoryLevel", "int", FACTORY_LEVEL),
        ("gameLevel", "int", GAME_LEVEL),
        ("goldNum", "text", "1" + "0" * 60),
    ]
    if not prefs_store.write_new_store(args.dir, values):
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
