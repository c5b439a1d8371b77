#!/usr/bin/env python3
"""Writes a data folder holding a farm some hours into the game: eight species unlocked at
falling levels, a mid-level factory and player, some money and fragments, the first-start
guides done, and the window at a chosen size and language; with --boosters also the five
boosters the game runs at most (four shop chips and the video's). The screenshots of docs/ start
from it.

Usage: scripts/screenshots/farm_data.py DIR [--width W --height H] [--language N] [--boosters]
         [--assets ASSETS_DIR]

DIR must not hold preferences yet. Languages: 0 English, 1 Chinese, 2 Chinese (Taiwan)."""

import argparse
import json
import pathlib
import struct
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
import prefs_store  # noqa: E402

SPECIES_LEVELS = [42, 36, 30, 25, 18, 12, 6, 1]
GUIDES = ["IsFirstTapCow", "IsFirstTapFactory", "IsFirstTapCowUpgrade", "IsFirstTapFactoryUpgrade",
          "IsFirstTapTask", "IsFirstTapLevelUpgrade"]


def roster(assets: pathlib.Path) -> dict:
    species = json.loads((assets / "data" / "TaskData.json").read_text())["cowDatas"]
    for row, level in zip(species["cowDatas"], SPECIES_LEVELS):
        row["unlock"] = True
        row["level"] = level
    return species


def save_record(text: str) -> bytes:
    """The save file's form: one string record of the .NET binary format."""
    data = text.encode()
    length = bytearray()
    n = len(data)
    while n >= 0x80:
        length.append((n & 0x7F) | 0x80)
        n >>= 7
    length.append(n)
    return (b"\x00" + struct.pack("<iiii", 1, -1, 1, 0) + b"\x06" + struct.pack("<i", 1) + bytes(length) + data
            + b"\x0b")


def write_boosters(folder: pathlib.Path, assets: pathlib.Path) -> None:
    game = json.loads((assets / "data" / "GameData.json").read_text())
    now = int(time.time())
    chips = [(2, 3600), (4, 6 * 3600), (10, 86400), (50, 3600)]
    game["doubledData"] = [{"multiple": m, "expireDate": now + s, "isAds": False} for m, s in chips]
    game["doubledData"].append({"multiple": 2, "expireDate": now + 300, "isAds": True})
    (folder / "game_SaveData").mkdir(exist_ok=True)
    (folder / "game_SaveData" / "gameData.text").write_bytes(save_record(json.dumps(game, separators=(",", ":"))))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir", type=pathlib.Path)
    parser.add_argument("--width", type=int, default=540)
    parser.add_argument("--height", type=int, default=960)
    parser.add_argument("--language", type=int, choices=range(3), default=0)
    parser.add_argument("--boosters", action="store_true")
    parser.add_argument("--assets", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parents[2] / "assets")
    args = parser.parse_args()
    values = [
        ("CowData", "text", json.dumps(roster(args.assets), separators=(",", ":"))),
        ("factoryLevel", "int", 62),
        ("gameLevel", "int", 16),
        ("goldNum", "text", "48250000000"),
        ("milkNum", "text", "2400000"),
        ("moneyNum", "int", 260),
        ("geneFragmentNum", "int", 85),
        ("languageIndex", "int", args.language),
    ] + [(guide + "Bool", "text", "False") for guide in GUIDES]
    if not prefs_store.write_new_store(args.dir, values):
        return 2
    if args.boosters:
        write_boosters(args.dir, args.assets)
    # A window state with a place is one a player left; without one the game picks its own size.
    window = {"x": 0, "y": 0, "width": args.width, "height": args.height}
    (args.dir / "window.json").write_text(json.dumps(window) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
