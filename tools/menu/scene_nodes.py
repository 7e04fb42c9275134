"""Building blocks for interface scenes: objects with a path, rectangles, panels, labels, images,
buttons and sliders, written for the 1920 x 1080 reference layout (y up, from the parent's
centre unless anchored otherwise).

The look is the game's one interface style: the renderer rounds cards, raises buttons and gives
text its face and rim (src/render/ui_style.h); these helpers choose the palette and the parts
(card, header, caption, heading) so every screen is put together the same way. A phone's screen
leaves the layout about 970 reference pixels of height, not 1080: what must be seen stays within
480 of the middle."""

REFERENCE = (1920, 1080)

# Colours of the menus: dark slate glass over the 3D backdrop, orange for the way forward,
# grey-blue for the rest.
BACKDROP = [0.05, 0.07, 0.11, 1.0]
WALLPAPER = [0.13, 0.17, 0.26, 1.0]  # a screen without a 3D scene behind it
SCRIM = [0.02, 0.03, 0.06, 0.42]    # over the backdrop behind a screen's cards
HEADER = [0.05, 0.07, 0.11, 0.80]
CARD = [0.09, 0.12, 0.18, 0.92]
PAGE = [0.10, 0.13, 0.19, 1.0]  # a page laid over a card hides it completely
PRIMARY = [0.96, 0.56, 0.13, 1.0]
SECONDARY = [0.24, 0.31, 0.43, 1.0]
DANGER = [0.80, 0.24, 0.19, 1.0]
GOOD = [0.20, 0.64, 0.34, 1.0]
DIM = [0.0, 0.0, 0.0, 0.62]
WHITE = [1.0, 1.0, 1.0, 1.0]
GOLD = [1.0, 0.80, 0.26, 1.0]
MUTED = [0.74, 0.79, 0.88, 1.0]
BADGE = [0.03, 0.04, 0.07, 0.82]   # the coin total's plate

# Heights of the screen frame: the header bar, and the back button in it.
HEADER_HEIGHT = 116
BACK_SIZE = (300, 92)

SHOW_HIDE = [
    {"name": "Show_Panel", "length": 0.25, "from_opacity": 0.0, "to_opacity": 1.0,
     "from_scale": 0.96, "to_scale": 1.0},
    {"name": "Hide_Panel", "length": 0.15, "from_opacity": 1.0, "to_opacity": 0.0,
     "from_scale": 1.0, "to_scale": 0.96},
]


class Node:
    """A scene object: its name, components, children and where it sits in the tree."""

    def __init__(self, name, components=None, active=True, position=None, rotation=None, scale=None,
                 template=None):
        self.name = name
        self.components = list(components or [])
        self.children = []
        self.parent = None
        self.active = active
        # A 3D object's place (the menu's backdrop); interface objects have none.
        self.position = position
        self.rotation = rotation
        self.scale = scale
        self.template = template

    def add(self, *nodes):
        for n in nodes:
            n.parent = self
            self.children.append(n)
        return nodes[0] if len(nodes) == 1 else nodes

    @property
    def path(self):
        return self.name if self.parent is None else self.parent.path + "/" + self.name

    def json(self):
        out = {"name": self.name}
        if not self.active:
            out["active"] = False
        for key in ("position", "rotation", "scale"):
            value = getattr(self, key)
            if value is not None:
                out[key] = [round(float(v), 3) for v in value]
        if self.template:
            out["template"] = self.template
        if self.components:
            out["components"] = self.components
        if self.children:
            out["children"] = [c.json() for c in self.children]
        return out


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchor_min": list(anchor), "anchor_max": list(anchor_max or anchor),
            "anchored_position": list(pos), "size": list(size), "pivot": list(pivot)}


def stretch(margin=0):
    return rect(size=(-2 * margin, -2 * margin), anchor=(0, 0), anchor_max=(1, 1))


def image(tint, pictures=None, picture=0, taps=True):
    c = {"type": "UiImage", "tint": list(tint)}
    if pictures:
        c["pictures"] = list(pictures)
        c["picture"] = picture
    if not taps:
        c["raycast_target"] = False
    return c


def label_component(text, font=40, color=WHITE, align="MiddleCenter", wrap=True, style=None):
    c = {"type": "UiLabel", "text": text, "font_size": font, "color": list(color),
         "alignment": align, "wrap": wrap}
    if style:
        c["style"] = style
    return c


def label(name, text, pos=(0, 0), size=(600, 80), font=40, color=WHITE, align="MiddleCenter",
          anchor=(0.5, 0.5), pivot=(0.5, 0.5), active=True, style=None):
    return Node(name, [rect(pos, size, anchor, pivot=pivot),
                       label_component(text, font, color, align, style=style)], active)


def heading(name, text, pos=(0, 0), size=(1100, 90), font=50, color=GOLD, **kw):
    """A title of a screen, a page or a card."""
    return label(name, text, pos, size, font, color, style="heading", **kw)


def card(name, pos=(0, 0), size=(600, 400), tint=CARD, anchor=(0.5, 0.5), pivot=(0.5, 0.5),
         taps=True, active=True):
    """A rounded card of the interface's glass, for what belongs together on a screen."""
    return Node(name, [rect(pos, size, anchor, pivot=pivot), image(tint, ["card"], taps=taps)],
                active)


def picture(name, target, pos=(0, 0), size=(600, 400), locked=False, taps=False):
    """A picture the game's renderer draws of its own scene: what the camera with the target
    name `target` sees (menu_backdrop.py), under a padlock when locked."""
    name_of = "rt:%s#locked" % target if locked else "rt:" + target
    return Node(name, [rect(pos, size), image(WHITE, [name_of], taps=taps)])


def panel(name, active=False, backdrop=None, pos=(0, 0), size=None, taps=True):
    """A panel with the menu's show and hide animations; full screen unless sized."""
    r = stretch() if size is None else rect(pos, size)
    comps = [r, {"type": "UiPanel", "animations": SHOW_HIDE}]
    if backdrop is not None:
        comps.append(image(backdrop, taps=taps))
    return Node(name, comps, active)


def binding(target, op, arg=None, component="Menu_zv"):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, text, clicks, pos=(0, 0), size=(560, 120), tint=SECONDARY, font=44,
           anchor=(0.5, 0.5), pivot=(0.5, 0.5), pictures=None, text_color=WHITE, label_name=None):
    """A pressable rectangle with its caption as a child label (the caption's node is returned as
    the button's `caption`)."""
    b = Node(name, [rect(pos, size, anchor, pivot=pivot), image(tint, pictures),
                    {"type": "UiButton", "on_click": list(clicks)}])
    cap = b.add(Node(label_name or (name + "Label"),
                     [stretch(12), label_component(text, font, text_color)]))
    b.caption = cap
    return b


def slider(name, clicks, pos=(0, 0), size=(620, 56), value=0.75):
    return Node(name, [rect(pos, size), image(SECONDARY),
                       {"type": "UiSlider", "value": value, "min_value": 0.0, "max_value": 1.0,
                        "on_value_changed": list(clicks)}])


def canvas(name="Canvas"):
    # The canvas is the whole screen; the layout under it is scaled from the reference size.
    return Node(name, [{"type": "UiCanvas", "reference_resolution": list(REFERENCE), "match": 0.5}])
