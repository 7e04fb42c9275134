#!/usr/bin/env python3
"""Writes the start-up scene (Start.json) and the menu scene (Menu.json) into a scenes folder.

    menu_scenes.py --out BUILD/generated/scenes --parking-levels BUILD/generated/parking_levels.json

Both are generated rather than written by hand: the menu alone has 28 level buttons, sixteen screens
and several hundred objects, and every reference between them is a path that must stay right when the
layout changes."""

import argparse
import json
import os
import sys

# Nothing is left behind in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import menu_backdrop  # noqa: E402
import menu_scene  # noqa: E402
import start_scene  # noqa: E402


def write(path, data):
    text = json.dumps(data, ensure_ascii=False, indent=1) + "\n"
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(tmp, path)


def read_parking_levels(path):
    """The parking levels the level tool listed, so the menu's buttons and the levels' records
    always agree. Nothing here makes up a level of its own."""
    try:
        with open(path, encoding="utf-8") as f:
            levels = json.load(f)["levels"]
    except FileNotFoundError:
        sys.exit("menu_scenes.py: %s is missing; the level tool (tools/levels, --parking-list) writes it" % path)
    except (ValueError, KeyError, TypeError) as e:
        sys.exit("menu_scenes.py: %s is not a list of parking levels: %s" % (path, e))
    ids = [level.get("id") for level in levels]
    if ids != list(range(1, len(levels) + 1)):
        sys.exit("menu_scenes.py: %s must list the parking levels 1, 2, 3, ... in order (it lists %s)"
                 % (path, ids))
    for level in levels:
        if not isinstance(level.get("scene"), str) or len(level.get("times", [])) != 4 or \
                len(level.get("rewards", [])) != 3:
            sys.exit("menu_scenes.py: %s: parking level %s needs a scene, 4 times and 3 rewards"
                     % (path, level.get("id")))
    return levels


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the scenes folder to write into")
    parser.add_argument("--parking-levels", required=True,
                        help="the level tool's list of parking levels (parking_levels.json)")
    args = parser.parse_args()
    parking_levels = read_parking_levels(args.parking_levels)
    os.makedirs(args.out, exist_ok=True)
    write(os.path.join(args.out, "Start.json"), start_scene.build())
    menu = menu_scene.build(parking_levels)
    menu["objects"] += [node.json() for node in menu_backdrop.objects()]
    write(os.path.join(args.out, "Menu.json"), menu)


if __name__ == "__main__":
    main()
