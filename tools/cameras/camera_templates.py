#!/usr/bin/env python3
"""The level camera templates of the game's two twelve-view cameras, made from the truck camera's.

    camera_templates.py --camera assets/templates/MainCameraGame.json --out DIR

writes DIR/MainCameraSmooth.json (the chase camera, SmoothCameraC) and DIR/MainCameraPELK.json
(the cab camera, SmoothCameraC1_PELK). Each is the level camera "MainCameraGame" as the truck
camera's template has it (its lens, post effects and their settings switch) with the truck camera
swapped for the rig, and the dashboard's camera button (MODE_CAMERA) stepping the rig. So whatever
the level camera gains later, every level camera has.
"""

import argparse
import copy
import json
import os
import sys

# What the rigs share: the cab view wide enough to hold both side mirrors from the driver's seat
# and looking down past the steering wheel; the camera key; staying out of walls.
RIG_SETTINGS = {
    "chase_field_of_view": 60.0,
    "cab_field_of_view": 75.0,
    "cab_pitch": 10.0,
    "change_camera_key": "C",
    "occlusion": True,
}
RIGS = {"MainCameraSmooth": "SmoothCameraC", "MainCameraPELK": "SmoothCameraC1_PELK"}
# The dashboard's camera button: a tap on it clicks and steps the rig on the same object.
BUTTON = {"type": "MODE_CAMERA", "Click_sound": "Click", "Camera_rig": "."}


def rig_template(camera, rig_type):
    out = copy.deepcopy(camera)
    components = []
    swapped = False
    for c in out.get("components", []):
        if c.get("type") == "TruckCamera":
            components.append(dict({"type": rig_type}, **RIG_SETTINGS))
            components.append(dict(BUTTON))
            swapped = True
        else:
            components.append(c)
    if not swapped:
        raise ValueError("the level camera template has no TruckCamera to swap for " + rig_type)
    out["components"] = components
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--camera", required=True, help="the truck camera's template")
    parser.add_argument("--out", required=True, help="the folder the templates go to")
    args = parser.parse_args()
    try:
        with open(args.camera, encoding="utf-8") as f:
            camera = json.load(f)
        os.makedirs(args.out, exist_ok=True)
        for name, rig_type in RIGS.items():
            text = json.dumps(rig_template(camera, rig_type), indent=1, ensure_ascii=False) + "\n"
            path = os.path.join(args.out, name + ".json")
            with open(path + ".tmp", "w", encoding="utf-8") as f:
                f.write(text)
            os.replace(path + ".tmp", path)
    except (OSError, ValueError) as e:
        print(f"{args.camera}: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
