"""Building blocks for interface scenes: objects with a path, rectangles, panels, labels, images,
buttons and sliders, written for the 1920 x 1080 reference layout (y up, from the parent's
centre unless anchored otherwise)."""

REFERENCE = (1920, 1080)

# Colours of the menus: dark slate screens, orange for the way forward, grey-blue for the rest.
BACKDROP = [0.05, 0.07, 0.11, 1.0]
HEADER = [0.09, 0.11, 0.16, 0.96]
CARD = [0.12, 0.15, 0.21, 0.97]
PAGE = [0.12, 0.15, 0.21, 1.0]  # a page laid over a card hides it completely
PRIMARY = [0.96, 0.56, 0.13, 1.0]
SECONDARY = [0.23, 0.29, 0.39, 1.0]
DANGER = [0.78, 0.22, 0.18, 1.0]
GOOD = [0.20, 0.62, 0.34, 1.0]
DIM = [0.0, 0.0, 0.0, 0.62]
WHITE = [1.0, 1.0, 1.0, 1.0]
GOLD = [1.0, 0.80, 0.26, 1.0]
MUTED = [0.72, 0.77, 0.86, 1.0]

SHOW_HIDE = [
    {"name": "Show_Panel", "length": 0.25, "from_opacity": 0.0, "to_opacity": 1.0,
     "from_scale": 0.96, "to_scale": 1.0},
    {"name": "Hide_Panel", "length": 0.15, "from_opacity": 1.0, "to_opacity": 0.0,
     "from_scale": 1.0, "to_scale": 0.96},
]


class Node:
    """A scene object: its name, components, children and where it sits in the tree."""

    def __init__(self, name, components=None, active=True):
        self.name = name
        self.components = list(components or [])
        self.children = []
        self.parent = None
        self.active = active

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


def label_component(text, font=40, color=WHITE, align="MiddleCenter", wrap=True):
    return {"type": "UiLabel", "text": text, "font_size": font, "color": list(color),
            "alignment": align, "wrap": wrap}


def label(name, text, pos=(0, 0), size=(600, 80), font=40, color=WHITE, align="MiddleCenter",
          anchor=(0.5, 0.5), pivot=(0.5, 0.5), active=True):
    return Node(name, [rect(pos, size, anchor, pivot=pivot),
                       label_component(text, font, color, align)], active)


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
