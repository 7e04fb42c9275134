"""The 3D world behind the menu: a haulage yard at dusk with the player's truck, drawn by the game's
own renderer, and the small scenes its pictures are taken from (the modes, the seasons).

The yard is what the menu's camera sees. It stands still, so the renderer draws it once and keeps
the picture while only the interface over it changes; the camera also caps how often it may be
drawn (max_redraw_rate), so nothing that starts moving in it can make an idle menu busy.

Every picture of a mode or a season is a camera with a target name looking at a corner of this
world (the yard's parking bay) or at a small scene of its own a few kilometres away, out of every
other camera's reach. The interface shows such a picture as "rt:NAME"; it is drawn only while it
is on screen, and, the world standing still, only once.

The truck is the player's: its visible parts are taken from the truck template
(assets/templates/Kamaz.json) when the scene is generated, without its physics, controllers and
cameras, so the menu always shows the truck the levels give the player. Props are the levels'
own templates (Prop_*, written by the level tool)."""

import json
import math
import os

from scene_nodes import Node

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATES = os.path.join(HERE, "..", "..", "assets", "templates")

# The truck's origin (its centre of mass) rides this high above the road.
TRUCK_RIDE_HEIGHT = 0.99
# The load's bottom sits on the deck, 0.55 m above the origin and 1.3 m behind it.
DECK = (0.0, 0.55, -1.3)

# The hour of the menu's dusk: the sun low, the lamps lit. The sun stands behind the menu's camera
# and every picture's camera (they all look about north, heading 0 to 60), so what they show is in
# its warm light rather than against it.
DUSK_HOUR = 17.1
SUN_NOON_AZIMUTH = 275

# How often the menu's camera may draw its view, pictures a second: nothing in the yard moves, so
# it is drawn once and this only bounds what a change could cost.
MAX_REDRAW_RATE = 2.0

# The small scenes of the pictures, each this far from the next and from the yard: further than
# any camera of the menu sees.
SPACING = 3000.0


# --- small helpers ---------------------------------------------------------------------------

def mesh(mesh_name="box", color=(1, 1, 1, 1), texture=None, emission=0.0, shadows=True, scale=None):
    c = {"type": "MeshRenderer", "mesh": mesh_name, "color": [round(v, 3) for v in color]}
    if texture:
        c["texture"] = texture
    if emission:
        c["emission"] = emission
    if not shadows:
        c["cast_shadows"] = False
    if scale:
        c["texture_scale"] = list(scale)
    return c


def thing(name, position, mesh_component, size, yaw=0.0):
    return Node(name, [mesh_component], position=position, rotation=(0, yaw, 0), scale=size)


def prop(name, template, position, yaw=0.0, scale=1.0):
    return Node(name, position=position, rotation=(0, yaw, 0), scale=(scale, scale, scale),
                template=template)


def look_at(eye, target):
    """The rotation (pitch down, yaw) of a camera at `eye` looking at `target`."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return (round(pitch, 2), round(yaw, 2), 0.0)


def picture_camera(name, eye, target, fov=50.0, far=420.0):
    """A camera drawing into the picture "rt:NAME"."""
    return Node(name, [{"type": "Camera", "target": name, "field_of_view": fov, "near_clip": 0.3,
                        "far_clip": far}], position=eye, rotation=look_at(eye, target))


class Noise:
    """Smooth hills from a few sine waves of fixed phases: the same every build."""

    def __init__(self, seed, waves):
        self.waves = []
        for i, (length, height) in enumerate(waves):
            a = (seed * 7.13 + i * 2.39) % (2 * math.pi)
            self.waves.append((math.cos(a) / length, math.sin(a) / length, height,
                               (seed * 3.7 + i * 1.3) % (2 * math.pi)))

    def __call__(self, x, z):
        h = 0.0
        for kx, kz, height, phase in self.waves:
            h += height * math.sin((x * kx + z * kz) * 2 * math.pi + phase)
        return h


def ground(name, centre, size, cells, height, texture, colour, tile=10.0):
    """A square of ground `size` metres wide around `centre`, `cells` squares a side, its height
    height(x, z) in world metres above the centre's, coloured colour(x, z, y)."""
    cx, cy, cz = centre
    n = cells + 1
    vertices, uvs, colours, indices = [], [], [], []
    for j in range(n):
        for i in range(n):
            x = -size / 2 + size * i / cells
            z = -size / 2 + size * j / cells
            y = height(cx + x, cz + z)
            vertices.append([round(x, 2), round(y, 3), round(z, 2)])
            uvs.append([round((cx + x) / tile, 3), round((cz + z) / tile, 3)])
            colours.append([round(v, 3) for v in colour(cx + x, cz + z, y)] + [1])
    for j in range(cells):
        for i in range(cells):
            a = j * n + i
            indices += [a, a + n, a + 1, a + 1, a + n, a + n + 1]
    c = {"type": "MeshRenderer", "texture": texture, "vertices": vertices,
         "uvs": uvs, "vertex_colors": colours, "indices": indices, "cast_shadows": False}
    return Node(name, [c], position=centre)


def ribbon(name, points, width, height, texture, colour, lift=0.06, tile=10.0):
    """A road along the points (x, z), `width` metres wide, laid on the ground height(x, z)."""
    vertices, uvs, indices = [], [], []
    along = 0.0
    for k, (x, z) in enumerate(points):
        a = points[max(k - 1, 0)]
        b = points[min(k + 1, len(points) - 1)]
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz) or 1.0
        nx, nz = -dz / length * width / 2, dx / length * width / 2
        if k:
            along += math.hypot(x - points[k - 1][0], z - points[k - 1][1])
        for side, u in ((-1, 0.0), (1, 1.0)):
            px, pz = x + side * nx, z + side * nz
            vertices.append([round(px, 2), round(height(px, pz) + lift, 3), round(pz, 2)])
            uvs.append([u, round(along / tile, 3)])
        if k:
            s = 2 * (k - 1)
            indices += [s, s + 2, s + 1, s + 1, s + 2, s + 3]
    c = {"type": "MeshRenderer", "texture": texture, "vertices": vertices,
         "uvs": uvs, "indices": indices, "color": list(colour), "cast_shadows": False}
    return Node(name, [c])


# --- the player's truck, as it looks ----------------------------------------------------------

# What a picture of the truck keeps of the template: how it looks, not how it drives.
VISUAL_TYPES = {"MeshRenderer", "Light"}
LEFT_OUT = ("Dirt", "Salon", "Camera", "Finishbox", "Fence_sensor")


def read_template(name):
    with open(os.path.join(TEMPLATES, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def visual_copy(desc, lamps_lit):
    """The object tree `desc` with only its meshes and lights; None when nothing of it shows."""
    if any(desc["name"].startswith(p) for p in LEFT_OUT):
        return None
    components = []
    for c in desc.get("components", []):
        if c.get("type") not in VISUAL_TYPES:
            continue
        c = dict(c)
        # Lamps: the headlamps' glass glows and their lights shine at dusk.
        if lamps_lit and desc["name"].startswith("Fara"):
            if c["type"] == "Light":
                c["enabled"] = True
                c["intensity"] = 0.7
            else:
                c["emission"] = 2.5
        components.append(c)
    children = [v for v in (visual_copy(ch, lamps_lit) for ch in desc.get("children", [])) if v]
    if not components and not children:
        return None
    node = Node(desc["name"], components, desc.get("active", True), desc.get("position"),
                desc.get("rotation"), desc.get("scale"))
    for ch in children:
        node.add(ch)
    return node


def truck(name, position, yaw, load=None, lamps_lit=True):
    """The player's truck standing on the ground at `position` (x, ground height, z), heading
    `yaw`, with a load template's boxes on its deck."""
    x, y, z = position
    root = visual_copy(read_template("Kamaz"), lamps_lit)
    root.name = name
    root.position = (x, y + TRUCK_RIDE_HEIGHT, z)
    root.rotation = (0, yaw, 0)
    if load:
        boxes = visual_copy(read_template(load), False)
        boxes.name = name + "Load"
        # A load's origin is its middle; its boxes are a metre high.
        boxes.position = (DECK[0], DECK[1] + 0.5, DECK[2])
        root.add(boxes)
    return root


# --- the yard: the menu's own view ------------------------------------------------------------

def flat_then_hills(seed, flat_radius, rise):
    noise = Noise(seed, [(140, 3.0), (70, 1.4), (33, 0.5)])

    def height(x, z):
        r = math.hypot(x, z)
        t = min(1.0, max(0.0, (r - flat_radius) / 60.0))
        return noise(x, z) * t + rise * t * t
    return height


def grass_colour(base, spread=0.08, seed=0):
    noise = Noise(seed + 11, [(23, 1.0), (9, 0.5)])

    def colour(x, z, y):
        k = 1.0 + spread * noise(x, z)
        return [min(1.0, v * k) for v in base]
    return colour


def yard():
    root = Node("Yard")
    height = flat_then_hills(1, 70, 10.0)
    root.add(ground("YardGround", (0, 0, 0), 700, 40, height, "grass",
                    grass_colour((0.78, 0.82, 0.66), seed=1), tile=8.0))
    # The yard's concrete, and the road past its gate.
    root.add(thing("YardPad", (0, 0.03, 6), mesh("box", (0.55, 0.55, 0.56, 1), "concrete",
                                                     scale=(6, 4)), (64, 0.06, 44)))
    road = [(-350 + 10 * i, -22 + 2.5 * math.sin(i * 0.07)) for i in range(71)]
    root.add(ribbon("YardRoad", road, 9, height, "road", (0.9, 0.9, 0.9, 1)))
    root.add(thing("YardGate", (0, 0.04, -19), mesh("box", (0.5, 0.5, 0.52, 1), "asphalt",
                                                       scale=(2, 2)), (12, 0.06, 6)))

    # The player's truck with a load of crates, turned to the camera, lamps lit.
    root.add(truck("MenuTruck", (4.5, 0.06, 5.0), 238, "Load_Crates"))

    # A marked bay with cones, and a second truck of the player's backing into it: the parking
    # mode's picture.
    bay_x, bay_z = -17.0, 2.0
    for i, (dx, dz, w, l) in enumerate([(-2.0, 0, 0.18, 9.0), (2.0, 0, 0.18, 9.0),
                                        (0, 4.5, 4.18, 0.18)]):
        root.add(thing("BayLine%d" % i, (bay_x + dx, 0.07, bay_z + dz),
                       mesh("box", (0.95, 0.95, 0.9, 1), shadows=False), (w, 0.02, l)))
    for i, (dx, dz) in enumerate([(-2.0, -4.6), (2.0, -4.6), (-2.0, 4.6), (2.0, 4.6)]):
        root.add(prop("BayCone%d" % i, "Prop_Cone", (bay_x + dx, 0.06, bay_z + dz)))
    root.add(truck("ParkingTruck", (bay_x + 0.3, 0.06, bay_z - 6.5), 8, lamps_lit=False))
    root.add(prop("BaySign", "Prop_Sign_Parking", (bay_x - 3.5, 0.06, bay_z + 5.5), 180))

    # The yard's buildings and stock.
    root.add(prop("Warehouse", "Prop_Warehouse", (2, 0.06, 36), 180))
    root.add(prop("Shed", "Prop_Shed", (26, 0.06, 24), 250))
    containers = [("Prop_Container_Blue", (-26, 0, 18), 90), ("Prop_Container_Red", (-26, 2.6, 18), 92),
                  ("Prop_Container_Green", (-26, 0, 21), 90), ("Prop_Container_Red", (-20, 0, 26), 8),
                  ("Prop_Container_Blue", (24, 0, 8), 84), ("Prop_Container_Green", (24, 2.6, 8), 86)]
    for i, (template, (x, y, z), yaw) in enumerate(containers):
        root.add(prop("Container%d" % i, template, (x, y + 0.06, z), yaw))
    for i, (x, z, yaw) in enumerate([(16, 16, 30), (18.5, 17, 10), (-6, 22, 90), (-9, 22.5, 80)]):
        root.add(prop("Crates%d" % i, "Prop_Crate_Stack", (x, 0.06, z), yaw))
    root.add(prop("Barrels", "Prop_Barrels", (14, 0.06, 20), 20))
    root.add(prop("ParkedTruck", "Prop_Parked_Truck", (-6, 0.06, 28), 95))
    root.add(prop("Trailer", "Prop_Trailer", (17, 0.06, 30), 100))

    # Lamps over the yard, lit: a point light under each head.
    for i, (x, z, yaw) in enumerate([(-14, 18, 90), (14, -8, 270), (-31, -2, 90), (30, 20, 270)]):
        root.add(prop("YardLamp%d" % i, "Prop_Lamp", (x, 0.06, z), yaw))
        arm = 1.2
        lx = x + arm * math.sin(math.radians(yaw))
        lz = z + arm * math.cos(math.radians(yaw))
        root.add(Node("YardLampLight%d" % i, [{"type": "Light", "kind": "point",
                                                "color": [1.0, 0.78, 0.5, 1], "intensity": 2.4,
                                                "range": 18}], position=(lx, 5.4, lz)))

    # Fences round the yard, with the gate open towards the road.
    x = -33.0
    k = 0
    while x < 34:
        if abs(x) > 7:
            root.add(prop("FenceFront%d" % k, "Prop_Fence_Panel", (x, 0.06, -16), 0))
        root.add(prop("FenceBack%d" % k, "Prop_Fence_Panel", (x, 0.06, 44), 0))
        x += 3.2
        k += 1
    # Trees and poles beyond, darkening into the dusk.
    trees = ["Prop_Pine", "Prop_Birch", "Prop_Oak", "Prop_Pine"]
    for i in range(26):
        a = i * 2.399
        r = 58 + (i * 37 % 45)
        x, z = r * math.sin(a), 30 + r * math.cos(a) * 0.8
        if z < -10 and abs(x) < 60:
            z -= 30
        root.add(prop("Tree%d" % i, trees[i % 4], (x, height(x, z), z), (i * 47) % 360,
                      0.9 + (i % 5) * 0.12))
    for i in range(8):
        px = -120 + 34 * i
        root.add(prop("Pole%d" % i, "Prop_Power_Pole", (px, height(px, -30), -30), 90))
    return root


# --- the pictures' small scenes ---------------------------------------------------------------

SEASONS = [
    # ground texture, ground colour, road texture, road colour, props, truck's load
    {"name": "Summer", "texture": "grass", "colour": (0.85, 0.92, 0.72), "road": "road",
     "road_colour": (0.95, 0.95, 0.95, 1), "trees": ["Prop_Birch", "Prop_Oak", "Prop_Pine", "Prop_Bush"],
     "extras": ["Prop_Haystack", "Prop_Cottage"], "load": "Load_Crates"},
    {"name": "Autumn", "texture": "grass", "colour": (0.95, 0.74, 0.42), "road": "gravel",
     "road_colour": (0.86, 0.8, 0.7, 1), "trees": ["Prop_Maple_Orange", "Prop_Birch_Yellow",
                                                    "Prop_Maple_Red", "Prop_Bush_Dry"],
     "extras": ["Prop_Haystack", "Prop_Barn"], "load": "Load_Logs"},
    {"name": "Winter", "texture": "snow", "colour": (0.95, 0.96, 1.0), "road": "snow",
     "road_colour": (0.74, 0.76, 0.82, 1), "trees": ["Prop_Spruce_Snow", "Prop_Spruce_Snow",
                                                      "Prop_Rock_Snow", "Prop_Spruce_Snow"],
     "extras": ["Prop_Snowman", "Prop_Hut"], "load": "Load_Pipes"},
    {"name": "Desert", "texture": "sand", "colour": (0.95, 0.88, 0.76), "road": "sand",
     "road_colour": (0.84, 0.74, 0.58, 1), "trees": ["Prop_Cactus", "Prop_Rock_Red", "Prop_Cactus",
                                                      "Prop_Palm"],
     "extras": ["Prop_Adobe", "Prop_Rock_Red"], "load": "Load_Barrels"},
]


def season_scene(index, season):
    """Open country in a season's colours: a road through low hills, trees, a farm, the truck."""
    cx = SPACING * (index + 1)
    root = Node(season["name"] + "Country")
    noise = Noise(10 + index, [(120, 5.0), (55, 2.0), (24, 0.6)])

    def height(x, z):
        # Level along the road (z near 0), rolling either side.
        lx, lz = x - cx, z
        valley = min(1.0, abs(lz - 6 * math.sin(lx / 40)) / 30.0)
        return noise(lx, lz) * valley + 6 * valley * valley

    base = season["colour"]
    root.add(ground(season["name"] + "Ground", (cx, 0, 0), 420, 36, height, season["texture"],
                    grass_colour(base, 0.1, index)))
    road = [(cx - 200 + 8 * i, 6 * math.sin((-200 + 8 * i) / 40)) for i in range(51)]
    root.add(ribbon(season["name"] + "Road", road, 8, height, season["road"], season["road_colour"]))
    trees = season["trees"]
    for i in range(34):
        a = i * 2.399
        r = 14 + (i * 53 % 120)
        x, z = cx + r * math.cos(a) * 1.3, r * math.sin(a)
        if abs(z - 6 * math.sin((x - cx) / 40)) < 9:
            z += 14 if z >= 0 else -14
        root.add(prop("%sTree%d" % (season["name"], i), trees[i % len(trees)],
                      (x, height(x, z), z), (i * 61) % 360, 0.85 + (i % 4) * 0.15))
    for i, (template, (dx, dz), yaw) in enumerate(zip(season["extras"], [(-30, 40), (38, 34)], [200, 150])):
        x, z = cx + dx, dz
        root.add(prop("%sExtra%d" % (season["name"], i), template, (x, height(x, z), z), yaw))
    tx = cx + 6.0
    tz = 6 * math.sin(6.0 / 40)
    root.add(truck(season["name"] + "Truck", (tx, height(tx, tz) + 0.06, tz), 262, season["load"], False))
    eye = (cx - 14.0, height(cx - 14, -9) + 4.2, -9.0)
    camera = picture_camera("Season%d" % (index + 1), eye, (tx - 1.0, height(tx, tz) + 1.6, tz + 1.0),
                            fov=48)
    return root, camera


def free_ride_camera():
    """Open country: summer's hills from high above the road."""
    cx = SPACING
    return picture_camera("ModeFree", (cx - 34.0, 13.0, -30.0), (cx + 12.0, 2.0, 6.0), fov=55,
                          far=520)


def mountain_scene():
    """A road climbing a snow-capped mountain in turns."""
    cx = SPACING * (len(SEASONS) + 1)
    root = Node("Mountain")
    noise = Noise(40, [(90, 6.0), (37, 2.5), (15, 0.8)])

    def height(x, z):
        lx, lz = x - cx, z
        r = math.hypot(lx, lz - 60)
        return max(0.0, 70.0 - r * 0.55) + noise(lx, lz) * min(1.0, r / 40.0 + 0.3)

    def colour(x, z, y):
        t = min(1.0, max(0.0, (y - 24.0) / 14.0))
        green = (0.42, 0.56, 0.26)
        return [green[i] * (1 - t) + 0.97 * t for i in range(3)]
    root.add(ground("MountainGround", (cx, 0, 40), 360, 44, height, "snow", colour, tile=6.0))
    # A serpentine up the near face.
    points = []
    for i in range(60):
        t = i / 59.0
        points.append((cx + 34 * math.sin(t * 4.5 * math.pi) * (1 - 0.5 * t), -40 + 80 * t))
    root.add(ribbon("MountainRoad", points, 7, height, "gravel", (0.82, 0.76, 0.66, 1), lift=0.25))
    for i in range(22):
        a = i * 2.399
        r = 30 + (i * 41 % 90)
        x, z = cx + r * math.cos(a), 40 + r * math.sin(a)
        template = "Prop_Pine" if height(x, z) < 22 else "Prop_Rock_Snow"
        root.add(prop("MountainTree%d" % i, template, (x, height(x, z), z), (i * 71) % 360,
                      1.0 + (i % 3) * 0.2))
    tx, tz = points[14]
    root.add(truck("MountainTruck", (tx, height(tx, tz) + 0.25, tz), 60, "Load_Container", False))
    root.add(prop("MountainSign", "Prop_Sign_Climb", (cx - 38, height(cx - 38, -44), -44), 160))
    # From further down the road: the truck on a turn, the snow-capped top above it.
    ty = height(tx, tz)
    camera = picture_camera("ModeMountain", (tx - 16.0, ty + 6.0, tz - 24.0), (tx + 4.0, ty + 9.0, tz + 30.0),
                            fov=58, far=520)
    return root, camera


def camera_view():
    """Where the menu's own camera stands and how it sees: the yard, the truck on the right."""
    return {"position": (-2.0, 1.9, -6.0), "rotation": (4.0, 14.5, 0.0),
            "fields": {"field_of_view": 50, "near_clip": 0.3, "far_clip": 600,
                       "max_redraw_rate": MAX_REDRAW_RATE}}


def objects():
    """The backdrop's objects, roots of the menu scene."""
    out = []
    out.append(Node("Light_Sun", [
        {"type": "Light", "kind": "directional", "color": [1, 0.8, 0.6, 1], "intensity": 1.0,
         "shadows": 1},
        {"type": "Sky", "hour": DUSK_HOUR, "noon_elevation": 48, "noon_azimuth": SUN_NOON_AZIMUTH,
         "day_zenith": [0.24, 0.32, 0.58, 1], "day_horizon": [0.88, 0.70, 0.64, 1],
         "sunset_horizon": [0.98, 0.55, 0.32, 1], "low_sun": [1.0, 0.62, 0.36, 1],
         "sun_max_intensity": 1.05}], position=(0, 120, 0), rotation=(30, 300, 0)))
    out.append(yard())
    pictures = Node("MenuPictures")
    pictures.add(picture_camera("ModeDelivery", (-1.2, 2.3, -2.2), (3.6, 1.7, 4.2), fov=52, far=300))
    pictures.add(picture_camera("ModeParking", (-17.5, 14.0, -16.0), (-16.8, 0.0, 0.0), fov=50, far=300))
    pictures.add(free_ride_camera())
    for i, season in enumerate(SEASONS):
        scene, camera = season_scene(i, season)
        out.append(scene)
        pictures.add(camera)
    scene, camera = mountain_scene()
    out.append(scene)
    pictures.add(camera)
    out.append(pictures)
    return out
