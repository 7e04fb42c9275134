#!/usr/bin/env python3
"""Writes the start-up scene (Start.json) and the menu scene (Menu.json) into a scenes folder.

    menu_scenes.py --out BUILD/generated/scenes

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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the scenes folder to write into")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    write(os.path.join(args.out, "Start.json"), start_scene.build())
    write(os.path.join(args.out, "Menu.json"), menu_scene.build())


if __name__ == "__main__":
    main()
