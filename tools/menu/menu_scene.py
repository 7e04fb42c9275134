"""The menu scene "Menu" (build index 29): every screen of the main menu with the controller Menu_zv
and the 28 delivery level buttons (SELECT_LEVEL) on the four season panels.

Screens sit side by side under one canvas, over the 3D backdrop (menu_backdrop.py); only the main
screen is shown when the scene starts. Each sub-screen has a header bar with its title, its back
button at the bar's left end and, where it helps, the coin total at its right end. Every button is
thumb-sized: no side under 86 reference pixels."""

import menu_backdrop
from scene_nodes import (BACK_SIZE, BACKDROP, BADGE, CARD, DANGER, DIM, GOLD, GOOD, HEADER,
                         HEADER_HEIGHT, MUTED, PAGE, PRIMARY, SCRIM, SECONDARY, WHITE, Node, binding,
                         button, canvas, card, heading, image, label, label_component, panel, picture,
                         rect, slider, stretch)

MENU = "Menu_zv"  # the controller's object, a root of the scene

SEASONS = 4
LEVELS_PER_SEASON = 7

# The store key of each delivery level's lock flag, by level number 1..28.
def level_key(level):
    if 8 <= level <= 14:
        return "Level_s%d" % (level - 7)
    return "Level_%d" % level

# Levels that also open once the coin total reaches their price. Rewards grow from about 150 coins
# a level in season 1 to about 750 in season 4, so each price is a little ahead of what the levels
# before it pay: replaying earlier levels (or the bonus) opens them early.
LEVEL_PRICES = {6: 5000, 13: 30000, 20: 90000, 27: 190000}

# Summer green, autumn orange, winter ice, desert sand.
SEASON_TINTS = [[0.36, 0.62, 0.30, 1.0], [0.80, 0.42, 0.16, 1.0], [0.45, 0.62, 0.85, 1.0],
                [0.80, 0.62, 0.28, 1.0]]
# Each season's picture is its landscape as the game draws it (menu_backdrop.py); a closed season
# shows it greyed under a padlock. Open and closed pictures of seasons 2, 3 and 4 (SpriteSeson).
SEASON_1_PICTURE = "rt:Season1"
SEASON_PICTURES = ["rt:Season2", "rt:Season2#locked", "rt:Season3", "rt:Season3#locked",
                   "rt:Season4", "rt:Season4#locked"]
# An open level is a raised button of its season's colour; a locked one a grey card with a padlock.
LEVEL_PICTURES = ["level_open_panel", "level_locked"]
FLAGS = ["flag_english", "flag_russian"]
CLICK = "Click"
LOCKED = "LockedLevel"
MUSIC = "MenuTheme"


def op(name, arg=None):
    return binding(MENU, name, arg)


class Texts:
    """Collects the label nodes of each text array of Menu_zv by slot."""

    def __init__(self):
        self.arrays = {}

    def put(self, array, slot, node):
        self.arrays.setdefault(array, {})[slot] = node
        return node

    def paths(self, array, size):
        slots = self.arrays.get(array, {})
        return [slots[i].path if i in slots else None for i in range(size)]


T = Texts()
REFS = {}


def back_button(name, text, clicks, anchor=(0, 1), pos=None):
    """A screen's way back: an arrow and its word, in the header's left end."""
    if pos is None:
        pos = (28, -(HEADER_HEIGHT - BACK_SIZE[1]) / 2)
    b = button(name, text, clicks, pos, BACK_SIZE, SECONDARY, 40, anchor=anchor, pivot=anchor)
    b.add(Node(name + "Arrow", [rect((30, 0), (44, 44), (0, 0.5)),
                                image(WHITE, ["ui_arrow_left"], taps=False)]))
    b.caption.components[0] = rect((28, 0), (-80, -16), (0, 0), (1, 1))
    return b


def coin_badge(parent, name, pos, size, anchor, money_field, font=42):
    """The coin total on its dark plate, a coin before it."""
    badge = parent.add(Node(name, [rect(pos, size, anchor, pivot=anchor), image(BADGE, ["card"])]))
    badge.add(Node(name + "Icon", [rect((44, 0), (58, 58), (0, 0.5)),
                                   image(GOLD, ["coin"], taps=False)]))
    REFS[money_field] = badge.add(Node(name.replace("Coins", "Money"), [
        rect((36, 0), (-96, -12), (0, 0), (1, 1)), label_component("$ 0", font, GOLD, style="heading")]))
    return badge


def screen(name, title_array, title_slot, title_text, back_text, back_op, back_array, back_slot,
           money_field=None):
    """A full-screen panel over the 3D backdrop, faintly darkened: a header bar with the title,
    the back button at its left end and, where it helps, the coin total at its right end."""
    p = panel(name, backdrop=SCRIM)
    header = p.add(Node(name + "Header", [rect((0, 0), (0, HEADER_HEIGHT), (0, 1), (1, 1), (0.5, 1)),
                                          image(HEADER)]))
    T.put(title_array, title_slot, header.add(
        heading(name + "Title", title_text, (0, 0), (1000, 96), 58, WHITE)))
    if money_field:
        coin_badge(header, name + "Coins", (-28, 0), (340, 84), (1, 0.5), money_field)
    back = p.add(back_button("ButtonBack" + name, back_text, [op(back_op)]))
    T.put(back_array, back_slot, back.caption)
    return p


ARROW = 86
VALUE_WIDTH = 220
GAP = 12


def arrow_row(parent, name, title_array, title_slot, title, value_array, value_slot, value_text,
              left, right, pos, width=860):
    """A setting: its name on the left; on the right a "<" arrow, its value and a ">" arrow.
    `left` and `right` are the arrows' bindings. Returns the value label."""
    # A faint strip under each setting keeps its name and its value together.
    row = parent.add(Node(name + "Row", [rect(pos, (width, 96)),
                                         image([1.0, 1.0, 1.0, 0.05], ["card"], taps=False)]))
    half = width / 2
    controls = 2 * ARROW + VALUE_WIDTH + 2 * GAP
    T.put(title_array, title_slot, row.add(Node(name + "Name", [
        rect((-half + 2 * GAP, 0), (width - controls - 4 * GAP, 88), pivot=(0, 0.5)),
        {"type": "UiLabel", "text": title, "font_size": 34, "color": MUTED,
         "alignment": "MiddleLeft"}])))
    right_x = half - ARROW / 2
    value_x = half - ARROW - GAP - VALUE_WIDTH / 2
    left_x = half - ARROW - GAP - VALUE_WIDTH - GAP - ARROW / 2
    row.add(button(name + "_Left", "<", [left], (left_x, 0), (ARROW, 86), SECONDARY, 46))
    value = row.add(label(name + "_Value", value_text, (value_x, 0), (VALUE_WIDTH, 86), 36, WHITE))
    row.add(button(name + "_Right", ">", [right], (right_x, 0), (ARROW, 86), SECONDARY, 46))
    if value_array:
        T.put(value_array, value_slot, value)
    return value


# The main screen's column, left of the middle: the truck stands in the backdrop on the right.
MAIN_COLUMN_X = -470


def main_panel(root):
    p = root.add(panel("MainPanel", active=True))
    x = MAIN_COLUMN_X
    # The title as the game's logo, its second word between two strokes of the accent.
    REFS["Text_name_game"] = p.add(label("GameTitle", "ZORVANT", (x, 318), (900, 170), 142, WHITE,
                                         style="logo"))
    REFS["Text_name_game2"] = p.add(label("GameSubtitle", "MELKIRO", (x, 208), (440, 70), 50,
                                          GOLD, style="heading"))
    for side in (-1, 1):
        p.add(Node("GameSubtitleStroke%s" % ("L" if side < 0 else "R"), [
            rect((x + side * 300, 208), (120, 8)), image(PRIMARY, taps=False)]))
    for slot, (name, text, action, y, tint, height) in enumerate([
            ("ButtonStartGame", "START GAME", "GAMEMODE_SHOW", 70, PRIMARY, 136),
            ("ButtonOptions", "OPTIONS", "OPTIONS_SHOW", -74, SECONDARY, 104),
            ("ButtonExit", "EXIT", "QUIT_MENU_SHOW", -314, SECONDARY, 104),
            ("ButtonRate", "RATE THIS GAME", "Rate_Game_BUTTON", -194, SECONDARY, 104)]):
        b = p.add(button(name, text, [op(action)], (x, y), (600 if slot == 0 else 560, height), tint,
                         56 if slot == 0 else 42))
        T.put("T_MainMenu", slot, b.caption)
    lang = p.add(button("ButtonLanguage", "ENGLISH", [op("PEREVOD_TEXTOV")], (-40, 40), (380, 100),
                        SECONDARY, 38, anchor=(1, 0), pivot=(1, 0)))
    lang.caption.components[0] = rect((55, 0), (250, 90))
    REFS["RUS_ENG_IMAGE"] = lang.add(Node("LanguageFlag", [rect((-125, 0), (96, 64)),
                                                           image(WHITE, FLAGS, taps=False)]))
    T.put("T_MainMenu", 4, lang.caption)
    coin_badge(p, "MainCoins", (-40, -40), (380, 100), (1, 1), "Text_All_money_player", 46)
    bonus = p.add(button("ButtonBonus", "BONUS", [op("Rewarded_Panel_SHOW")], (-40, -160),
                         (380, 100), GOOD, 40, anchor=(1, 1), pivot=(1, 1)))
    bonus.add(Node("ButtonBonusIcon", [rect((44, 0), (52, 52), (0, 0.5)),
                                       image(WHITE, ["ui_play"], taps=False)]))
    bonus.caption.components[0] = rect((30, 0), (-84, -16), (0, 0), (1, 1))
    T.put("T_MenuExtra", 6, bonus.caption)
    return p


def picture_card(parent, name, target, pos, size, clicks, caption, tint, text_slot, icon=None,
                 pictures=None, picture_index=0):
    """A tappable picture of the game's own scene (`target`, menu_backdrop.py) with its name on a
    strip of `tint` along its foot and, when given, an icon badge in its top left corner.
    Returns the card."""
    pictures = pictures or ["rt:" + target]
    c = parent.add(Node(name, [rect(pos, size), image(WHITE, pictures, picture_index),
                               {"type": "UiButton", "on_click": list(clicks)}]))
    if icon:
        badge = c.add(Node(name + "Icon", [rect((22, -22), (92, 92), (0, 1), pivot=(0, 1)),
                                            image(tint, ["card"], taps=False)]))
        badge.add(Node(name + "IconPicture", [rect((0, 0), (64, 64)), image(WHITE, [icon], taps=False)]))
    strip = c.add(Node(name + "Strip", [rect((0, 14), (-28, 104), (0, 0), (1, 0), (0.5, 0)),
                                        image(tint, taps=False)]))
    T.put(text_slot[0], text_slot[1], strip.add(Node(name + "Label", [
        stretch(8), label_component(caption, 46, WHITE, style="caption")])))
    return c


def game_mode_panel(root):
    p = root.add(screen("GameModePanel", "T_SelectMode", 0, "SELECT GAME MODE", "BACK",
                        "BACK_GAMEMODE_SHOW", "T_SelectMode", 1, "TextMoneySelectGameMode"))
    # Each mode a picture of itself, drawn from the game's own scene: a loaded truck, a parking
    # bay, open country, a mountain road; its name on a strip of the mode's colour.
    modes = [("ButtonModeDelivery", "Delivery", "DOSTAVKA_SHOW", "ModeDelivery", PRIMARY,
              ("T_SelectMode", 2), "ui_truck"),
             ("ButtonModeFree", "FREEDOM", "LoadFREEMODE", "ModeFree", GOOD,
              ("T_SelectMode", 3), "ui_compass"),
             ("ButtonModeParking", "PARKING", "PARKINGMODE_SHOW", "ModeParking",
              [0.25, 0.45, 0.80, 1.0], ("T_SelectMode", 4), "ui_parking_sign"),
             ("ButtonModeMountain", "MOUNTAIN", "GORA_MODE_SHOW", "ModeMountain",
              [0.56, 0.42, 0.70, 1.0], ("T_MenuExtra", 8), "ui_mountain")]
    for i, (name, text, action, target, tint, slot, icon) in enumerate(modes):
        picture_card(p, name, target, (-660 + 440 * i, -30), (410, 560), [op(action)], text, tint,
                     slot, icon)
    T.put("T_SelectMode", 5, p.add(label("GameModeYear", "2021", (-40, 30), (200, 50), 30, MUTED,
                                         anchor=(1, 0), pivot=(1, 0))))
    REFS["GameModePanel"] = p


def delivery_panels(root, menu_camera):
    p = root.add(screen("DostavkaLevels", "T_DostavakMode", 0, "Delivery MODE", "BACK",
                        "BACK_DOSTAVKA_SHOW", "T_DostavakMode", 1, "TextMoneyDostavkaMode"))
    shot = p.add(picture("DeliveryPicture", "ModeDelivery", (0, 70), (1100, 500)))
    badge = shot.add(Node("DeliveryIcon", [rect((26, -26), (110, 110), (0, 1), pivot=(0, 1)),
                                           image(PRIMARY, ["card"], taps=False)]))
    badge.add(Node("DeliveryIconPicture", [rect((0, 0), (76, 76)), image(WHITE, ["ui_truck"], taps=False)]))
    play = p.add(button("ButtonDeliveryPlay", "PLAY", [op("DOSTAVKA_MODE_SHOW")], (0, -290),
                        (600, 140), PRIMARY, 60))
    T.put("T_MenuExtra", 1, play.caption)
    REFS["DostavkaLevels"] = p

    choice = root.add(screen("DostavkaLevelsMenu", "T_MenuExtra", 7, "SELECT SEASON", "BACK",
                             "BACK_DOSTAVKA_MODE_SHOW", "T_MenuExtra", 2))
    season_images = []
    for s in range(SEASONS):
        # Each season's landscape as the game draws it; a closed one greyed under a padlock.
        if s == 0:
            pictures, index = [SEASON_1_PICTURE], 0
        else:
            pictures, index = SEASON_PICTURES, 2 * (s - 1) + 1
        c = picture_card(choice, "ButtonSeason%d" % (s + 1), None, (-660 + 440 * s, -30),
                         (410, 560), [op("DOSTAVKA_SESON_%d_SHOW" % (s + 1))], "season %d" % (s + 1),
                         SEASON_TINTS[s], ("T_DostavakMode", 2 + s), pictures=pictures,
                         picture_index=index)
        # The strip and its label keep the names the season screens have always had.
        strip = c.children[-1]
        strip.name = "Season%dStrip" % (s + 1)
        strip.children[0].name = "Season%dLabel" % (s + 1)
        if s > 0:
            season_images.append(c)
            season_lock(c, s + 1, menu_camera)
    lock_notice(choice, "SeasonLockedNotice")
    REFS["DostavkaLevelsMenu"] = choice
    REFS["ImageSeson"] = season_images

    season_panels = []
    for s in range(SEASONS):
        sp = root.add(screen("SesonPanel%d" % (s + 1), "T_Dsesons", 2 * s, "season %d" % (s + 1),
                             "BACK", "BACK_DOSTAVKA_SESON_%d_SHOW" % (s + 1), "T_Dsesons", 2 * s + 1))
        # The season's landscape behind its levels, dimmed so the buttons stand out.
        sp.add(picture("SesonPanel%dPicture" % (s + 1), "Season%d" % (s + 1), (0, -40), (1640, 700)))
        sp.add(card("SesonPanel%dShade" % (s + 1), (0, -40), (1640, 700), [0.02, 0.03, 0.06, 0.45],
                    taps=False))
        for i in range(LEVELS_PER_SEASON):
            level = s * LEVELS_PER_SEASON + i + 1
            row, col = (0, i) if i < 4 else (1, i - 4)
            x = -510 + 340 * col if row == 0 else -340 + 340 * col
            y = 120 if row == 0 else -200
            sp.add(level_button(level, i + 1, (x, y), SEASON_TINTS[s], menu_camera))
        notice = lock_notice(sp, "LevelLockedNotice%d" % (s + 1))
        for b in sp.children:
            if hasattr(b, "select_level"):
                b.select_level["LockedNotice"] = notice
        season_panels.append(sp)
    REFS["SesonPanels"] = season_panels


def level_button(level, number, pos, tint, menu_camera):
    name = "LevelButton_%d" % level
    b = Node(name, [rect(pos, (280, 280)), image(tint, LEVEL_PICTURES, 1),
                    {"type": "UiButton",
                     "on_click": [binding(None, "SELECT_LEVELS", component="SELECT_LEVEL")]}])
    number_label = b.add(Node(name + "_Number", [stretch(20), {
        "type": "UiLabel", "text": str(number), "font_size": 120, "color": WHITE}]))
    price = level in LEVEL_PRICES
    tag = b.add(Node(name + "_Price", [rect((0, 16), (240, 70), (0.5, 0), pivot=(0.5, 0)),
                                       image([0.05, 0.06, 0.09, 0.9], taps=False)],
                     active=price))
    price_label = tag.add(Node(name + "_PriceText", [stretch(4), {
        "type": "UiLabel", "text": "$ %d" % LEVEL_PRICES.get(level, 0), "font_size": 38,
        "color": GOLD}]))
    # A white tick on a dark badge reads on every season's colour.
    done = b.add(Node(name + "_Done", [rect((-12, -12), (86, 86), (1, 1), pivot=(1, 1)),
                                       image([0.05, 0.06, 0.09, 0.8], ["icon_dot"], taps=False)],
                      active=False))
    done.add(Node(name + "_DoneTick", [rect((0, 0), (58, 58)), image(WHITE, ["icon_check"], taps=False)]))
    b.select_level = {
        "type": "SELECT_LEVEL",
        "CompletedMark": done,
        "name_lv": level_key(level),
        "NameLevel": "Level_%d" % level,
        "IsDoatavkaSesons": True,
        "IsTrebuetMoneyZaLevel": price,
        "Open_amount_money": LEVEL_PRICES.get(level, 0),
        "TextPriceLV": price_label,
        "TextMoneyLV": tag,
        "TextCurrentNumberLV": number_label,
        "SpriteLevel": LEVEL_PICTURES,
        "Clip_Close": LOCKED,
        "Cam": menu_camera,
        "LoadingPanel": "Canvas/LoadingPanel",
    }
    return b


# --- what a tap on a locked season or level says opens it --------------------------------------

def lock_notice(screen_node, name):
    """The notice over a screen that tells what opens a locked level or season (its texts are
    written when it shows), like the parking panel's."""
    # Held to the screen's bottom edge, so it is whole on a short phone too.
    notice = screen_node.add(Node(name, [rect((0, 16), (1160, 150), (0.5, 0), pivot=(0.5, 0)),
                                         image(CARD, taps=False)], active=False))
    title = notice.add(label(name + "Title", "", (0, 40), (1100, 56), 44, GOLD))
    text = notice.add(label(name + "Text", "", (0, -30), (1120, 80), 30, MUTED))
    notice.components.append({"type": "LockNotice", "Title": title, "Text": text, "Seconds": 2.5})
    notice.wire_paths = True
    return notice


def season_lock(card, season, menu_camera):
    """A locked season's card plays the locked sound and shows what opens it, beside the menu's
    own season handler, which leaves a closed season alone."""
    card.components[2]["on_click"].append(binding(None, "SeasonTapped", component="SeasonLock"))
    card.season_lock = {"type": "SeasonLock", "Season": season, "Clip_Close": LOCKED,
                        "Cam": menu_camera, "LockedNotice": "SeasonLockedNotice"}


def wire_lock_notices(node):
    """Paths are known once everything sits in the tree."""
    if getattr(node, "wire_paths", False):
        c = node.components[-1]
        c["Title"], c["Text"] = c["Title"].path, c["Text"].path
    if hasattr(node, "season_lock"):
        c = dict(node.season_lock)
        c["Cam"] = c["Cam"].path
        c["LockedNotice"] = node.parent.path + "/" + c["LockedNotice"]
        node.components[2]["on_click"][-1]["target"] = node.path
        node.components.append(c)
    for child in node.children:
        wire_lock_notices(child)


def parking_level_button(level, pos, size, menu_camera):
    """A parking level button from the level tool's list: its number, scene, times and rewards."""
    number = level["id"]
    name = "ParkingLevelButton_%d" % number
    b = Node(name, [rect(pos, (size, size)), image(WHITE, PARKING_PICTURES, 1),
                    {"type": "UiButton",
                     "on_click": [binding(None, "SELECT_LEVELS_PARKING", component="SELECT_LEVEL_PARKING2")]}])
    # The first label among the button's children is its number.
    b.add(Node(name + "_Number", [stretch(10), {
        "type": "UiLabel", "text": str(number), "font_size": 64, "color": WHITE}]))
    times, rewards = level["times"], level["rewards"]
    b.select_level = {
        "type": "SELECT_LEVEL_PARKING2",
        "ID": number,
        "Time1_Mesto1": times[0], "Time1_Mesto2": times[1], "Time1_Mesto3": times[2],
        "Time1_Mesto4NoNagrada": times[3],
        "Money_Nagrada1": rewards[0], "Money_Nagrada2": rewards[1], "Money_Nagrada3": rewards[2],
        "name_level_parking_now": level["scene"],
        "SpriteLevel": PARKING_PICTURES,
        "LoadingPanel": "Canvas/LoadingPanel",
        "Clip_Close": LOCKED,
        "Cam": menu_camera,
        "LockedNotice": "Canvas/ParkingPanel/ParkingLockedNotice",
    }
    return b


def wire_level_buttons(node):
    """Level buttons learn their own path only once they sit in the tree."""
    if hasattr(node, "select_level"):
        c = dict(node.select_level)
        for field in ("TextPriceLV", "TextMoneyLV", "TextCurrentNumberLV", "Cam", "CompletedMark",
                      "LockedNotice"):
            if isinstance(c.get(field), Node):
                c[field] = c[field].path
        node.components[2]["on_click"][0]["target"] = node.path
        node.components.append(c)
    for child in node.children:
        wire_level_buttons(child)


# The five pictures of a parking level button (SpriteLevel): open, locked, and open with the medal
# of a first, second or third place.
PARKING_PICTURES = ["parking_card", "parking_card_locked", "parking_card_gold", "parking_card_silver",
                    "parking_card_bronze"]
PARKING_COLUMNS = 10


def parking_and_mountain(root, menu_camera, parking_levels):
    p = root.add(screen("ParkingPanel", "T_ParkingkMode", 0, "PARKING MODE", "BACK",
                        "BACK_PARKINGMODE_SHOW", "T_ParkingkMode", 1))
    rows = (len(parking_levels) + PARKING_COLUMNS - 1) // PARKING_COLUMNS
    size, gap = 150, 24
    # The yard's parking bay from above behind the levels, dimmed so the buttons stand out.
    grid = (PARKING_COLUMNS * (size + gap) + 56, rows * (size + gap) + 56)
    p.add(picture("ParkingPanelPicture", "ModeParking", (0, 40), grid))
    p.add(card("ParkingPanelShade", (0, 40), grid, [0.02, 0.03, 0.06, 0.5], taps=False))
    for i, level in enumerate(parking_levels):
        row, col = divmod(i, PARKING_COLUMNS)
        x = (col - (PARKING_COLUMNS - 1) / 2) * (size + gap)
        y = 40 + ((rows - 1) / 2 - row) * (size + gap)
        p.add(parking_level_button(level, (x, y), size, menu_camera))
    # Shown for a moment when a locked level is tapped.
    notice = p.add(Node("ParkingLockedNotice", [rect((0, -360), (1100, 150)), image(CARD, taps=False)],
                        active=False))
    T.put("T_MenuExtra", 0, notice.add(label("ParkingLockedTitle", "LEVEL LOCKED", (0, 30), (1000, 70),
                                             48, GOLD)))
    T.put("T_MenuExtra", 9, notice.add(label("ParkingLockedText", "", (0, -35), (1000, 60), 34, MUTED)))
    REFS["ParkingPanel"] = p

    m = root.add(screen("VoshozhdeniePanel", "T_GoraMode", 0, "MOUNTAIN CLIMBING", "BACK",
                        "BACK_GORA_MODE_SHOW", "T_GoraMode", 1))
    shot = m.add(picture("MountainPicture", "ModeMountain", (0, 70), (1100, 500)))
    badge = shot.add(Node("MountainIcon", [rect((26, -26), (110, 110), (0, 1), pivot=(0, 1)),
                                           image([0.56, 0.42, 0.70, 1.0], ["card"], taps=False)]))
    badge.add(Node("MountainIconPicture", [rect((0, 0), (76, 76)),
                                           image(WHITE, ["ui_mountain"], taps=False)]))
    play = m.add(button("ButtonMountainPlay", "PLAY", [op("LoadVerhGoraMode")], (0, -290),
                        (600, 140), PRIMARY, 60))
    T.put("T_MenuExtra", 10, play.caption)
    REFS["VoshozhdeniePanel"] = m


# The options screen's card, under its header: the hub and every settings page lie on it.
OPTIONS_CARD = ((0, -40), (1720, 800))
PAGE_TITLE_Y = 300


def options_panels(root):
    o = root.add(screen("optionsPanel", "T_OptionsTextSett", 0, "SETTINGS", "BACK",
                        "BACK_OPTIONS_SHOW", "T_OptionsTextSett", 18))
    REFS["optionsPanel"] = o
    back = next(c for c in o.children if c.name == "ButtonBackoptionsPanel")
    o.children.remove(back)
    o.add(card("optionsCard", *OPTIONS_CARD))

    # The hub the three settings pages open from. It sits inside the options screen, so the
    # header and the back button stay while the pages change. The three open pages, none is
    # chosen, so they look alike.
    hub = o.add(panel("optionsPanel2", active=True))
    tabs = []
    for i, (name, slot, action, icon) in enumerate([("ButtonGraphics", 15, "OPT_GRAPHICS", "ui_gear"),
                                                    ("ButtonControls", 16, "OPT_GAME", "ui_steer"),
                                                    ("ButtonSound", 17, "OPT_SOUND", "ui_sound")]):
        b = hub.add(button(name, ["GRAPHICS", "CONTROL", "SOUND"][i], [op(action)],
                           (-530 + 530 * i, 170), (480, 200), SECONDARY, 46))
        # What the page is about, above its name.
        b.add(Node(name + "Icon", [rect((0, 40), (84, 84)), image(WHITE, [icon], taps=False)]))
        b.caption.components[0] = rect((0, 20), (-24, 80), (0, 0), (1, 0), (0.5, 0))
        T.put("T_OptionsTextSett", slot, b.caption)
        tabs.append(b)
    REFS["OptBUT"] = tabs
    arrow_row(hub, "QuickSound", "T_OptionsTextSett", 13, "SOUND", "T_OptUP", 11, "ON",
              op("SoundALLChange", 0), op("SoundALLChange", 1), (0, -8), 1060)
    lang = hub.add(button("ButtonLanguage2", "ENGLISH", [op("PEREVOD_TEXTOV")], (-275, -140),
                          (510, 104), SECONDARY, 40))
    lang.caption.components[0] = rect((55, 0), (370, 88))
    REFS["RUS_ENG_IMAGE1"] = lang.add(Node("LanguageFlag2", [rect((-180, 0), (96, 64)),
                                                             image(WHITE, FLAGS, taps=False)]))
    T.put("T_MainMenu", 6, lang.caption)
    privacy = hub.add(button("ButtonPrivacy", "PRIVACY", [op("MenuGDPR_SHOW")], (275, -140),
                             (510, 104), SECONDARY, 40))
    T.put("T_MenuExtra", 4, privacy.caption)
    delete = hub.add(button("ButtonDeleteSaves", "delete save games",
                            [op("OPTIONS_DELETE_SAVE_SHOW")], (0, -280), (1060, 100), DANGER, 40))
    T.put("T_OptionsTextSett", 31, delete.caption)
    hub.add(back)
    REFS["optionsPanel2"] = hub

    graphics_page(o)
    game_page(o)
    keys_page(o)
    sound_page(o)


def page(parent, name, title_slot, title, back_slot, back_op):
    """A settings page on the options screen's card: its own title at the card's top and its
    own back button in the header. It shows in place of the hub, which hides with the options
    screen's own back button."""
    p = parent.add(panel(name))
    T.put("T_OptionsTextSett", title_slot, p.add(heading(name + "Title", title, (0, PAGE_TITLE_Y),
                                                         (1200, 80), 48)))
    back = p.add(back_button("ButtonBack" + name, "BACK", [op(back_op)]))
    T.put("T_OptionsTextSett", back_slot, back.caption)
    REFS[name] = p
    return p


ROWS_Y = [205, 105, 5, -95, -195, -295]


def graphics_page(options):
    g = page(options, "optionsPanelGraphics", 19, "GRAPHICS", 20, "BACK_OPT_GRAPHICS")
    left, right = -425, 425
    # Right arrows raise quality; for the texture size a lower step is the sharper texture.
    rows = [
        ("Quality", 1, "QUALITY GRAPHICS", 0, op("QualityAllSettings", 0), op("QualityAllSettings", 1)),
        ("Resolution", 2, "SCREEN RESOLUTION", None, op("ChangeResolutionMinus"), op("ChangeResolutionPlus")),
        ("ViewDistance", 3, "VIEW DISTANCE", 1, op("ChangeViewDistance", 0), op("ChangeViewDistance", 1)),
        ("TextureSize", 4, "SIZE TEXTURES", 2, op("PlusTextureSize", 1), op("PlusTextureSize", 0)),
        ("Anisotropic", 5, "ANYSATROPY", 3, op("ANISOTROPIC_TEXTURE", 0), op("ANISOTROPIC_TEXTURE", 1)),
        ("VSync", 11, "V-SYNC", 9, op("V_SYNCS", 0), op("V_SYNCS", 1)),
        ("Shadows", 6, "SHADOWS", 4, op("SHADOWS_ON_OFF", 0), op("SHADOWS_ON_OFF", 1)),
        ("LightMirror", 7, "LIGHT MIRROR", 5, op("LIGHT_REFLECT", 0), op("LIGHT_REFLECT", 1)),
        ("Grass", 8, "GRASS", 6, op("GrassOnOff", 0), op("GrassOnOff", 1)),
        ("ColorFilter", 9, "COLOR FILTER", 7, op("PostEffectsEnabled", 0), op("PostEffectsEnabled", 1)),
        ("Bloom", 10, "BLOOM", 8, op("PostEffectsBLOOMEnabled", 0), op("PostEffectsBLOOMEnabled", 1)),
    ]
    for i, (name, title_slot, title, value_slot, l, r) in enumerate(rows):
        x = left if i < 6 else right
        value = arrow_row(g, name, "T_OptionsTextSett", title_slot, title,
                          "T_OptUP" if value_slot is not None else None, value_slot, "",
                          l, r, (x, ROWS_Y[i % 6]), 820)
        if name == "Resolution":
            REFS["ScreenSizeRenders"] = value
    # The frame rate's name is the same in every language.
    fps = arrow_row(g, "Fps", "FpsTitles", 0, "FPS", None, None, "60", op("FPS_CHANGE", 0),
                    op("FPS_CHANGE", 1), (right, ROWS_Y[5]), 820)
    REFS["Text_current_FPS"] = fps


# The control schemes in the order of the "Controls" value as every level reads it: 0 arrows,
# 1 the steering wheel, 2 tilt. The menu's page writes the value of the button it shows, so each
# button carries the scheme a level will give the player. (Name, text slot, text, picture.)
SCHEMES = [("ButtonSchemeArrows", 22, "arrow", "control_scheme_0"),
           ("ButtonSchemeWheel", 24, "WHEEL", "control_scheme_2"),
           ("ButtonSchemeTilt", 23, "accelerometer", "control_scheme_1")]


def scheme_choice(parent, name, text, clicks, pos, size, picture, label_name=None):
    """A choice of control scheme: a card with the scheme's picture and, below it, its name.
    Its image is the one the game lights for the chosen scheme (opaque) and leaves half
    transparent for the others, which the renderer's choice card turns into a clear highlight.
    Returns the button; its caption is the name."""
    b = parent.add(button(name, text, clicks, pos, size, WHITE, 36, pictures=["choice_card"],
                          label_name=label_name))
    w, h = size
    side = min(w - 60, h - 110)
    b.add(Node(name + "Icon", [rect((0, -24), (side, side), (0.5, 1), pivot=(0.5, 1)),
                               image(WHITE, [picture], taps=False)]))
    b.caption.components[0] = rect((0, 18), (-28, 72), (0, 0), (1, 0), (0.5, 0))
    b.caption.components[1]["style"] = "caption"
    return b


def game_page(options):
    g = page(options, "optionsPanelGame", 21, "GAME & CONTROLS", 25, "BACK_GAME")
    images = []
    for i, (name, slot, text, picture) in enumerate(SCHEMES):
        b = scheme_choice(g, name, text, [op("ChangeControl", i)], (-400 + 400 * i, 110), (340, 260),
                          picture)
        T.put("T_OptionsTextSett", slot, b.caption)
        images.append(b)
    REFS["ControlImage"] = images
    arrow_row(g, "Gears", "T_OptionsTextSett", 32, "Transmission", "T_OptUP", 12, "",
              op("GEAR_CHANGE", 0), op("GEAR_CHANGE", 1), (-400, -85), 760)
    arrow_row(g, "Mirrors", "T_OptionsTextSett", 34, "SIDE MIRRORS", "T_OptUP", 14, "",
              op("ZERKALA_BOKOVOE", 1), op("ZERKALA_BOKOVOE", 0), (400, -85), 760)
    arrow_row(g, "CameraReturn", "T_OptionsTextSett", 33,
              "Return the camera to its original position", "T_OptUP", 13, "",
              op("ResetTimeCamPositions", 0), op("ResetTimeCamPositions", 1), (0, -195), 1560)
    keys = g.add(button("ButtonKeys", "KEYS AND GAMEPAD",
                        [op("PlaySound_click_button"), remap("Open")], (0, -318), (760, 96),
                        SECONDARY, 40))
    keys.add(Node("ButtonKeysIcon", [rect((48, 0), (56, 56), (0, 0.5)),
                                     image(WHITE, ["ui_joystick"], taps=False)]))
    REMAP["OpenLabel"] = keys.caption


REMAP = {}
REMAP_NAME = "ControlsRemap"  # a root of the scene: always active, so it applies the controls


def remap(name, arg=None):
    return binding(REMAP_NAME, name, arg, component="ControlsRemap")


def keys_page(options):
    """The player's own controls: two pages of key bindings (their rows are made by ControlsRemap
    from the KeyBindingRow template) and one of steering aids, with a line of help below."""
    k = options.add(panel("optionsPanelKeys"))
    REMAP["Page"] = k
    REMAP["Title"] = k.add(heading("KeysTitle", "KEYS AND GAMEPAD", (0, PAGE_TITLE_Y), (900, 80), 48))
    pages, headers = [], []
    for i in (1, 2):
        p = k.add(Node("KeysPage%d" % i, [stretch(), {"type": "UiPanel"}], active=i == 1))
        for name, text, x in (("HeaderKey1", "KEY", -75), ("HeaderKey2", "KEY 2", 160),
                              ("HeaderPad", "GAMEPAD", 395)):
            headers.append(p.add(label("Keys%d%s" % (i, name), text, (x, 232), (220, 56), 28, MUTED)))
        pages.append(p)
    steering = k.add(Node("KeysSteering", [stretch(), {"type": "UiPanel"}], active=False))
    for prefix, text, y, lo, hi, value in (
            ("Sensitivity", "STEERING SENSITIVITY", 170, 0.5, 2.0, 1.0),
            ("StickDeadZone", "STICK DEAD ZONE", 40, 0.0, 0.5, 0.12),
            ("TiltDeadZone", "TILT DEAD ZONE", -90, 0.0, 0.3, 0.05)):
        REMAP[prefix + "Name"] = steering.add(Node(prefix + "Name", [
            rect((-520, y), (440, 96), pivot=(0, 0.5)),
            {"type": "UiLabel", "text": text, "font_size": 34, "color": MUTED,
             "alignment": "MiddleLeft"}]))
        REMAP[prefix + "Slider"] = steering.add(Node(prefix + "Slider", [
            rect((140, y), (460, 70)), image(SECONDARY),
            {"type": "UiSlider", "value": value, "min_value": lo, "max_value": hi,
             "on_value_changed": [remap(prefix + "Change")]}]))
        REMAP[prefix + "Value"] = steering.add(label(prefix + "Value", "", (450, y), (140, 86), 34))
    REMAP["Message"] = k.add(label("KeysMessage", "", (0, -362), (1100, 50), 28, MUTED))
    # The pages' arrows at the card's top right, the reset at its top left.
    k.add(button("KeysPrevButton", "<", [op("PlaySound_click_button"), remap("PrevPage")],
                 (520, PAGE_TITLE_Y), (96, 86), SECONDARY, 48))
    REMAP["PageLabel"] = k.add(label("KeysPageLabel", "1 / 3", (640, PAGE_TITLE_Y), (130, 86), 36))
    k.add(button("KeysNextButton", ">", [op("PlaySound_click_button"), remap("NextPage")],
                 (760, PAGE_TITLE_Y), (96, 86), SECONDARY, 48))
    reset = k.add(button("KeysResetButton", "RESET",
                         [op("PlaySound_click_button"), remap("ResetBindings")], (-680, PAGE_TITLE_Y),
                         (300, 86), DANGER, 38))
    back = k.add(back_button("ButtonBackoptionsPanelKeys", "BACK",
                             [op("PlaySound_click_button"), remap("Close")]))
    REMAP["ResetLabel"] = reset.caption
    REMAP["BackLabel"] = back.caption
    REMAP["RowParents"] = pages
    REMAP["Pages"] = pages + [steering]
    REMAP["Headers"] = headers


def remap_controller():
    c = {"type": "ControlsRemap", "ReturnPage": REFS["optionsPanelGame"].path, "RowsPerPage": 6,
         "FirstRowY": 165, "RowSpacing": 92}
    for field, ref in REMAP.items():
        c[field] = [n.path for n in ref] if isinstance(ref, list) else ref.path
    return Node(REMAP_NAME, [c])


CHOICE = {}


def first_control_choice(root):
    """On a first start on a touch screen: how the player wants to steer, before the first level.
    Each choice is the menu's own scheme choice, then the question is marked answered."""
    f = root.add(panel("FirstControlChoicePanel", backdrop=SCRIM))
    f.add(card("FirstChoiceCard", (0, 0), (1760, 860)))
    CHOICE["Panel"] = f
    CHOICE["Title"] = f.add(heading("FirstChoiceTitle", "HOW DO YOU WANT TO STEER?", (0, 340),
                                    (1500, 100), 60))
    labels = []
    for i, (name, _slot, _text, picture) in enumerate(SCHEMES):
        b = f.add(button("FirstChoice%d" % i, "", [op("ChangeControl", i), binding(
            "FirstControlChoice", "Choose", i, component="FirstControlChoice")],
            (-560 + 560 * i, 20), (500, 420), SECONDARY, 44))
        b.add(Node("FirstChoiceIcon%d" % i, [rect((0, 50), (240, 240)),
                                             image(WHITE, [picture], taps=False)]))
        b.caption.components[0] = rect((0, 50), (460, 80), anchor=(0.5, 0))
        labels.append(b.caption)
    CHOICE["ChoiceLabels"] = labels
    CHOICE["Hint"] = f.add(label("FirstChoiceHint", "", (0, -300), (1500, 80), 36, MUTED))


def first_choice_controller():
    c = {"type": "FirstControlChoice"}
    for field, ref in CHOICE.items():
        c[field] = [n.path for n in ref] if isinstance(ref, list) else ref.path
    return Node("FirstControlChoice", [c])


def sound_page(options):
    s = page(options, "optionsPanelSound", 26, "SOUND", 27, "BACK_SOUND")
    arrow_row(s, "GameSound", "SOUND_TEXT", 0, "GENERAL SOUND", "SOUND_TEXT", 4, "ON",
              op("SoundALLChange", 0), op("SoundALLChange", 1), (0, 205), 1300)
    arrow_row(s, "MenuMusic", "T_OptionsTextSett", 12, "MUSIC MENU", "T_OptUP", 10, "ON",
              op("MusicVolumeChange", 0), op("MusicVolumeChange", 1), (0, 100), 1300)
    for i, (name, slot, text, action, field) in enumerate([
            ("SliderTotalVolume", 1, "TOTAL VOLUME", "SoundAllVolumeChange", "SoundAllVolumeSlider"),
            ("SliderMenuMusicVolume", 2, "MENU MUSIC VOLUME", "MusicMEnuVolumeChange",
             "MusicMenuVolumeSlider"),
            ("SliderEngineVolume", 3, "ENGINE VOLUME", "CarEngineVolumeChange",
             "CarEngineVolumeSlider")]):
        y = -20 - 110 * i
        row = s.add(Node(name + "Row", [rect((0, y), (1300, 96)),
                                        image([1.0, 1.0, 1.0, 0.05], ["card"], taps=False)]))
        T.put("SOUND_TEXT", slot, row.add(Node(name + "Name", [
            rect((-626, 0), (560, 88), pivot=(0, 0.5)),
            {"type": "UiLabel", "text": text, "font_size": 34, "color": MUTED,
             "alignment": "MiddleLeft"}])))
        REFS[field] = row.add(slider(name, [op(action)], (320, 0), (600, 56)))


def dialogs(root):
    d = root.add(panel("DeleteSaveGamePanel", backdrop=SCRIM))
    header = d.add(Node("DeleteSaveGamePanelHeader", [
        rect((0, 0), (0, HEADER_HEIGHT), (0, 1), (1, 1), (0.5, 1)), image(HEADER)]))
    T.put("T_OptionsTextSett", 14, header.add(heading("DeleteTitle", "SETTINGS", (0, 0), (1000, 96),
                                                      58, WHITE)))
    card = d.add(Node("DeleteCard", [rect((0, -20), (1200, 640)), image(CARD)]))
    T.put("T_OptionsTextSett", 30, card.add(label("DeleteQuestion",
                                                  "Are you sure you want to delete all save games?",
                                                  (0, 170), (1050, 200), 50)))
    no = card.add(button("ButtonDeleteNo", "NO", [op("BACK_OPTIONS_DELETE_SAVE_SHOW")], (-250, -40),
                         (420, 130), SECONDARY, 52))
    yes = card.add(button("ButtonDeleteYes", "YES", [op("Delete_data")], (250, -40), (420, 130),
                          DANGER, 52))
    T.put("T_OptionsTextSett", 28, no.caption)
    T.put("T_OptionsTextSett", 29, yes.caption)
    reset = card.add(button("ButtonResetSettings", "RESET SETTINGS AND PARKING",
                            [op("Delete_Save_game")], (0, -220), (920, 100), SECONDARY, 36))
    T.put("T_MenuExtra", 3, reset.caption)
    REFS["DeleteSaveGamePanel"] = d

    q = root.add(panel("Quit_menu", backdrop=DIM))
    qc = q.add(Node("QuitCard", [rect((0, 0), (1100, 560)), image(CARD)]))
    T.put("QuitText", 0, qc.add(label("QuitTitle", "NOTIFICATION", (0, 200), (900, 90), 54, GOLD)))
    T.put("QuitText", 1, qc.add(label("QuitQuestion", "DO YOU REALLY WANT TO QUIT THE GAME?",
                                      (0, 50), (980, 160), 46)))
    T.put("QuitText", 2, qc.add(button("ButtonQuitNo", "NO", [op("BACK_QUIT_MENU_ZV")], (-230, -170),
                                       (400, 120), SECONDARY, 50)).caption)
    T.put("QuitText", 3, qc.add(button("ButtonQuitYes", "YES", [op("QuitGame")], (230, -170),
                                       (400, 120), DANGER, 50)).caption)
    REFS["Quit_menu"] = q

    lc = root.add(panel("LEVEL_COMP_PANEL", backdrop=DIM))
    lcc = lc.add(Node("LevelCompletedCard", [rect((0, 0), (1000, 640)), image(CARD)]))
    T.put("T_GameHuds", 7, lcc.add(label("LevelCompletedTitle", "COMPLETE", (0, 220), (900, 110), 80,
                                         GOLD)))
    REFS["Text_money_level_comp"] = lcc.add(label("LevelReward", "Reward: 0", (0, 70), (900, 110),
                                                  64))
    # The reward is the card's one number; the coin total it went into sits in the screen's coin
    # badge, as on every screen, so a first reward is not read twice.
    badge = lc.add(Node("LevelCompletedCoins", [rect((-40, -40), (380, 100), (1, 1), pivot=(1, 1)),
                                                image([0.05, 0.06, 0.09, 0.9])]))
    REFS["Text_All_money_player2"] = badge.add(label("LevelCompletedMoney", "$ 0", (0, 0), (360, 90),
                                                     48, GOLD))
    ok = lcc.add(button("ButtonLevelCompletedOk", "OK", [op("Ok_menu_level_completed")], (0, -160),
                        (480, 130), PRIMARY, 56))
    T.put("T_GameHuds", 8, ok.caption)
    REFS["LEVEL_COMP_PANEL"] = lc


def bonus_panel(root):
    r = root.add(panel("REWARDED_P_PANEL", backdrop=DIM))
    card = r.add(Node("BonusCard", [rect((0, 0), (1000, 680)), image(CARD)]))
    T.put("T_reward", 0, card.add(label("BonusCoinSign", "$", (-190, 130), (120, 140), 110, GOLD)))
    REFS["Text_cur_moneyRW"] = card.add(label("BonusAmount", "100", (60, 130), (400, 140), 110,
                                              GOLD))
    T.put("T_reward", 1, card.add(button("ButtonBonusPlayVideo", "PLAY VIDEO", [op("AddMoneysPanel")],
                                         (0, -100), (620, 140), GOOD, 52)).caption)
    card.add(button("ButtonBonusClose", "X", [op("back_Rewarded_Panel_SHOW")], (-30, -30),
                    (100, 100), SECONDARY, 48, anchor=(1, 1), pivot=(1, 1)))

    # The two pages lie over the offer card and hide it, taps included, while they are shown.
    offer = card.add(Node("Panel_Start_money_rewarded", [stretch(), {"type": "UiPanel"}, image(PAGE)],
                          active=False))
    T.put("T_reward", 2, offer.add(label("BonusInvite", "Watch the video to get a bonus!",
                                         (0, 200), (900, 120), 48)))
    T.put("T_reward", 3, offer.add(label("BonusIs", "Bonus is 100 coins!", (0, 70), (900, 100),
                                         56, GOLD)))
    T.put("T_reward", 4, offer.add(button(
        "ButtonBonusWatch", "PLAY VIDEO",
        [op("AdsOnInters"), op("PlusMREWVID"), op("RW_FINISH_Close")], (0, -90), (620, 130), GOOD,
        50)).caption)
    T.put("T_reward", 5, offer.add(button("ButtonBonusNoThanks", "No thanks",
                                          [op("AddMoneysPanel_Close")], (0, -240), (420, 100),
                                          SECONDARY, 40)).caption)

    done = card.add(Node("Panel_End_money_rewarded", [stretch(), {"type": "UiPanel"}, image(PAGE)],
                         active=False))
    T.put("T_reward", 6, done.add(label("BonusReward", "YOUR REWARD!", (0, 190), (900, 110), 64,
                                        GOLD)))
    REFS["Text_cur_moneyRW2"] = done.add(label("BonusRewardAmount", "100", (0, 50), (600, 140), 110,
                                               GOLD))
    done.add(button("ButtonBonusOk", "OK", [op("AddMoneysPanel_Close"), op("back_Rewarded_Panel_SHOW")],
                    (0, -200), (420, 120), PRIMARY, 52))
    REFS["REWARDED_P_PANEL"] = r
    REFS["Panel_Start_money_rewarded"] = offer
    REFS["Panel_End_money_rewarded"] = done


def consent_panel(root):
    from start_scene import ANSWER_NO, ANSWER_YES, QUESTION
    g = root.add(panel("MenuGDPR", backdrop=DIM))
    card = g.add(Node("MenuGDPRCard", [rect((0, 0), (1320, 820)), image(CARD)]))
    policy = card.add(button("ButtonGdprPolicy", "PRIVACY POLICY", [op("PRIVACE_POLICY")], (0, 330),
                             (760, 80), [0, 0, 0, 0], 40, text_color=GOLD))
    network = card.add(label("MenuNetworkName", "ZORVANT ADS", (0, 255), (900, 60), 34, MUTED))
    eng, rus, holders = [], [], []
    for key, texts, shown in (("TextGDPR", QUESTION, True), ("TextYes", ANSWER_YES, False),
                              ("TextNo", ANSWER_NO, False)):
        holder = card.add(Node("MenuGDPR" + key, [rect((0, 70), (1100, 260))], active=shown))
        eng.append(holder.add(Node("Menu" + key + "_ENG", [stretch(), {
            "type": "UiLabel", "text": texts["ENG"], "font_size": 38, "color": WHITE}])))
        rus.append(holder.add(Node("Menu" + key + "_RUS", [stretch(), {
            "type": "UiLabel", "text": texts["RUS"], "font_size": 38, "color": WHITE}],
            active=False)))
        holders.append(holder)
    yes = card.add(button("ButtonGdprYes", "YES", [op("YesGDPR")], (-230, -160), (400, 120), GOOD, 48))
    no = card.add(button("ButtonGdprNo", "NO", [op("NoGDPR")], (230, -160), (400, 120), SECONDARY, 48))
    card.add(button("ButtonGdprClose", "X", [op("CloseGDPR")], (-30, -30), (100, 100), SECONDARY, 48,
                    anchor=(1, 1), pivot=(1, 1)))
    again = card.add(button("ButtonGdprAskAgain", "ASK AGAIN AT START", [op("ResetGdpr")], (0, -320),
                            (720, 90), SECONDARY, 34))
    T.put("T_MenuExtra", 5, again.caption)
    for slot, node in enumerate([policy.caption, network, yes.caption, no.caption]):
        T.put("Text_GDPR", slot, node)
    REFS["MenuGDPR"] = g
    REFS["MenuGDPRTextGDPR"], REFS["MenuGDPRTextYes"], REFS["MenuGDPRTextNo"] = holders
    REFS["Text_GDPR_ENG"] = eng
    REFS["Text_GDPR_RUS"] = rus


def loading_and_cover(root):
    # The level buttons' loading screen: it fades to black over a few frames behind its text.
    loading = root.add(Node("LoadingPanel", [stretch(), {"type": "UiPanel"}, image([0, 0, 0, 0.01])],
                            active=False))
    cover = loading.add(Node("LoadingCover", [stretch(), {"type": "UiPanel", "opacity": 0.0},
                                              image([0, 0, 0, 1], taps=False)]))
    loading.components.append({"type": "ShowLoadingScreen", "BlackScreenImg": cover.path})
    T.put("T_MainMenu", 5, loading.add(label("LoadingText", "LOADING", (0, 0), (1000, 140), 80)))
    # Opens the menu out of black; it never takes a tap, so the menu is usable at once.
    black = root.add(Node("BlackScreenCover", [stretch(), {"type": "UiPanel"},
                                               image([0, 0, 0, 1], taps=False)]))
    black.components.append({"type": "BlackScreen", "BlackScreenImg": black.path})
    REFS["BlackScreen"] = black


def save_notice(root):
    """What the player must know about the save (a damaged file, a failed save, a second window):
    a card at the top over everything else, clear of the coin badge, shown for a while by
    SaveNoticeLabel; a tap hides it."""
    area = root.add(Node("SaveNoticeArea", [stretch()]))
    notice = area.add(button("SaveNotice", "", [binding(area.path, "Close", component="SaveNoticeLabel")],
                             (0, -28), (1080, 240), PAGE, 34, anchor=(0.5, 1), pivot=(0.5, 1),
                             text_color=GOLD, label_name="SaveNoticeText"))
    notice.active = False
    area.components.append({"type": "SaveNoticeLabel", "Notice": notice.path,
                            "Label": notice.caption.path, "ShowSeconds": 12.0})


def controller():
    texts = {
        "T_MainMenu": 9, "T_SelectMode": 6, "T_ParkingkMode": 2, "T_GoraMode": 2,
        "T_DostavakMode": 6, "T_Dsesons": 8, "T_GameHuds": 9, "T_OptionsTextSett": 35,
        "T_reward": 7, "Text_GDPR": 4, "SOUND_TEXT": 5, "QuitText": 4, "T_MenuExtra": 11,
        "T_OptUP": 15,
    }
    c = {"type": "Menu_zv", "Click_sound": CLICK, "camera": "MenuCamera",
         "MusicMenu": MENU + "/MusicMenu", "SpriteSeson": SEASON_PICTURES,
         "RUS_ENG_sprite": FLAGS, "MplusRW": 100, "New_game": 0, "startgdpr": 0,
         "Show_menu_gdpr": 1, "View_Distance": 3, "ScreenRender": 10, "QualityTexture": 0,
         "V_SYNC": 0, "SoundAllVolume": 0.75, "MusicMenuVolume": 0.75, "CarEngineVolume": 0.75,
         "SOUND_ENGINE_TRUCK": 1, "AlphaBS": 1.0}
    # References are paths, known only now that every screen sits in the tree.
    for field, ref in REFS.items():
        c[field] = [n.path for n in ref] if isinstance(ref, list) else ref.path
    for array, size in texts.items():
        c[array] = T.paths(array, size)
    menu = Node(MENU, [c])
    menu.add(Node("MusicMenu", [{"type": "AudioSource", "clip": MUSIC, "loop": True,
                                 "play_on_awake": False, "volume": 0.75}]))
    return menu


def build(parking_levels):
    """The menu scene; `parking_levels` is the level tool's list of parking levels (id order)."""
    T.arrays.clear()
    REFS.clear()
    REMAP.clear()
    CHOICE.clear()
    # The camera the menu's 3D backdrop is seen through (menu_backdrop.py); the click is played
    # where it stands.
    view = menu_backdrop.camera_view()
    menu_camera = Node("MenuCamera", [dict({"type": "Camera"}, **view["fields"])],
                       position=view["position"], rotation=view["rotation"])
    root = canvas()
    main = main_panel(root)
    REFS["MainPanel"] = main
    game_mode_panel(root)
    delivery_panels(root, menu_camera)
    parking_and_mountain(root, menu_camera, parking_levels)
    options_panels(root)
    dialogs(root)
    bonus_panel(root)
    consent_panel(root)
    first_control_choice(root)
    loading_and_cover(root)
    save_notice(root)
    wire_level_buttons(root)
    wire_lock_notices(root)
    return {"objects": [controller().json(), remap_controller().json(),
                        first_choice_controller().json(), menu_camera.json(), root.json()]}
