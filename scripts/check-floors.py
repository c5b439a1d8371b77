#!/usr/bin/env python3
"""Fails when a source file includes a header of a floor it does not stand on.

The floor table comes from the top-level CMakeLists.txt (pasture_floor), which passes it here
bottom up, one argument per floor: "ui=ads" means ui/ stands on ads/ and so may include ads/
and whatever ads/ stands on, down to the bottom. A folder always may include itself. Folders
that are not in the table (tests/, fuzz/, ...) are neither scanned nor restricted.

    check-floors.py --root <source dir> platform= core=platform ads=core ...

Prints the include graph between the floors (folder -> folder: number of includes), then every
include that points up or across, and exits 1 if there is one.
"""

import argparse
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([A-Za-z0-9_]+)/([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def parse_table(entries):
    """The floors bottom up, each with the set of floors it may include (itself and beneath)."""
    reach = {}
    for entry in entries:
        name, sep, below = entry.partition("=")
        if not sep or not name:
            sys.exit(f"floor table: '{entry}' is not <folder>=<floors below, comma separated>")
        if name in reach:
            sys.exit(f"floor table: {name} is listed twice")
        allowed = {name}
        for floor in filter(None, below.split(",")):
            # Listing bottom up keeps the table free of circles: a floor can only stand on one
            # that is already there.
            if floor not in reach:
                sys.exit(f"floor table: {name} stands on {floor}, which is not listed below it")
            allowed |= reach[floor]
        reach[name] = allowed
    return reach


def sources(root, folder):
    for directory, _, files in sorted(os.walk(os.path.join(root, folder))):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(directory, name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("floors", nargs="+", help="<folder>=<floors it stands on>, bottom up")
    args = parser.parse_args()
    reach = parse_table(args.floors)

    graph = collections.Counter()
    faults = []
    for folder, allowed in reach.items():
        for path in sources(args.root, folder):
            relative = os.path.relpath(path, args.root)
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match or match.group(1) not in reach:
                        continue
                    target = match.group(1)
                    if target != folder:
                        graph[(folder, target)] += 1
                    if target not in allowed:
                        below = [floor for floor in reach if floor in allowed]
                        faults.append(f"{relative}:{number}: includes {target}/{match.group(2)}, but {folder}/ "
                                      f"may include only {', '.join(below)}")

    order = list(reach)
    print("includes between floors (folder -> folder: count):")
    for (folder, target), count in sorted(graph.items(), key=lambda e: (order.index(e[0][0]), order.index(e[0][1]))):
        print(f"  {folder} -> {target}: {count}")
    if faults:
        print(f"\n{len(faults)} include(s) point up or across the floors; reach the higher floor through a seam "
              "(a callback or listener list the lower floor offers) instead:")
        for fault in faults:
            print("  " + fault)
        return 1
    print("no include points up or across the floors")
    return 0


if __name__ == "__main__":
    sys.exit(main())
