"""Writes preferences into a new data folder's store, for the scripts that make data folders to
start the game from (benchmarks, screenshots). The game creates the store's table on first open;
this creates the same table (key, kind, value), so keep the two alike."""

import pathlib
import sqlite3
import sys


def write_new_store(folder: pathlib.Path, values: list) -> bool:
    """Creates folder/prefs.sqlite holding `values` (key, kind, value); False, said on standard
    error, when the folder holds preferences already (they are never mixed)."""
    folder.mkdir(parents=True, exist_ok=True)
    store = folder / "prefs.sqlite"
    if store.exists():
        print(f"{store} exists already; give an empty folder", file=sys.stderr)
        return False
    with sqlite3.connect(store) as db:
        db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK "
                   "(kind IN ('int','float','text')), value)")
        db.executemany("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, ?, ?)", values)
    return True
