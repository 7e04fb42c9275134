"""The start-up scene (build index 0): the privacy-consent panel and the loading cover. Its
controller ManagerLoadScenesGdprMenu decides whether the panel waits for the player or the game
goes straight on to the menu. It has no fade from black: it is only ever the first screen of a
cold start, which should show at once (the scenes that follow keep their fades)."""

from scene_nodes import (BACKDROP, CARD, DIM, GOLD, GOOD, MUTED, PRIMARY, SECONDARY, WALLPAPER, WHITE,
                         Node, binding, button, canvas, image, label, panel, rect, stretch)

CONTROLLER = "ManagerLoadScenesGdprMenu"

# The question and the two confirmations, in each language (the objects Text_GDPR_ENG and
# Text_GDPR_RUS show or hide by language).
QUESTION = {
    "ENG": "Can our ad partner use data from your device to show you adverts that fit your "
           "interests? The game stays free either way, and you can change your answer at any time "
           "in the settings.",
    "RUS": "Может ли наш рекламный партнёр использовать данные вашего устройства, чтобы показывать "
           "рекламу по вашим интересам? Игра остаётся бесплатной в любом случае, а ответ можно "
           "изменить в настройках.",
}
ANSWER_YES = {
    "ENG": "Thank you! You will see adverts that fit your interests.",
    "RUS": "Спасибо! Вы будете видеть рекламу по вашим интересам.",
}
ANSWER_NO = {
    "ENG": "Understood. The adverts you see will not be based on your data.",
    "RUS": "Понятно. Реклама, которую вы видите, не будет основана на ваших данных.",
}

FLAGS = ["flag_english", "flag_russian"]


def consent_texts(card, prefix, visible_answer=None):
    """The question and both confirmations, each holding an English and a Russian label.
    Returns the three holders and the English and Russian label nodes."""
    holders, eng, rus = [], [], []
    for key, texts, shown in (("TextGDPR", QUESTION, True), ("TextYes", ANSWER_YES, False),
                              ("TextNo", ANSWER_NO, False)):
        holder = card.add(Node(prefix + key, [rect((0, 70), (1100, 260))], active=shown))
        e = holder.add(Node(prefix + key + "_ENG", [stretch(), {
            "type": "UiLabel", "text": texts["ENG"], "font_size": 38, "color": WHITE}]))
        r = holder.add(Node(prefix + key + "_RUS", [stretch(), {
            "type": "UiLabel", "text": texts["RUS"], "font_size": 38, "color": WHITE}],
            active=False))
        holders.append(holder)
        eng.append(e)
        rus.append(r)
    return holders, eng, rus


def build():
    root = canvas()
    # A screen of its own, lit from above (the menu's 3D backdrop would keep the first start
    # waiting for its first picture).
    root.add(Node("Background", [rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1)),
                                 image(WALLPAPER, ["backdrop"])]))
    target = CONTROLLER

    gdpr = root.add(panel("MenuGDPR", active=True, backdrop=[0, 0, 0, 0.2]))
    card = gdpr.add(Node("Card", [rect((0, 0), (1320, 820)), image(CARD)]))
    network = card.add(label("NetworkName", "ZORVANT ADS", (0, 340), (900, 70), 44, GOLD))
    holders, eng, rus = consent_texts(card, "MenuGDPR")
    yes = card.add(button("ButtonYes", "YES", [binding(target, "YesGDPR", component=CONTROLLER)],
                          (-230, -160), (400, 120), GOOD, 48))
    no = card.add(button("ButtonNo", "NO", [binding(target, "NoGDPR", component=CONTROLLER)],
                         (230, -160), (400, 120), SECONDARY, 48))
    policy = card.add(button("ButtonPrivacyPolicy", "PRIVACY POLICY",
                             [binding(target, "PRIVACE_POLICY", component=CONTROLLER)],
                             (0, 260), (700, 70), [0, 0, 0, 0], 34, text_color=MUTED))
    language = card.add(button("ButtonLanguage", "ENGLISH",
                               [binding(target, "ChangePerevodGDPR", component=CONTROLLER)],
                               (-380, -320), (420, 100), SECONDARY, 36))
    flag = language.add(Node("Flag", [rect((-150, 0), (96, 64)), image(WHITE, FLAGS, taps=False)]))
    language.caption.components[0] = rect((50, 0), (280, 90))
    close = card.add(button("buutonCloseMenu", "X", [binding(target, "CloseGDPR", component=CONTROLLER)],
                            (-30, -30), (100, 100), SECONDARY, 48, anchor=(1, 1), pivot=(1, 1)))
    close2 = card.add(button("buutonCloseMenu2", "OK", [binding(target, "CloseGDPR", component=CONTROLLER)],
                             (380, -320), (420, 100), PRIMARY, 44))

    loading = root.add(panel("LoadingPanel", backdrop=BACKDROP))
    loading_text = loading.add(label("TextLoading", "LOADING", (0, 0), (900, 120), 72, WHITE))

    controller = Node(CONTROLLER, [{
        "type": CONTROLLER,
        "Show_menu_gdpr": 1,
        "GDPR_GET": 0,
        "newgame": 0,
        "Perevod_numers": 0,
        "MenuGDPR": gdpr.path,
        "MenuGDPRTextGDPR": holders[0].path,
        "MenuGDPRTextYes": holders[1].path,
        "MenuGDPRTextNo": holders[2].path,
        "LoadingPanel": loading.path,
        "buutonCloseMenu": close.path,
        "buutonCloseMenu2": close2.path,
        "Text_GDPR": [policy.caption.path, network.path, yes.caption.path, no.caption.path,
                      language.caption.path],
        "Text_GDPR_ENG": [n.path for n in eng],
        "Text_GDPR_RUS": [n.path for n in rus],
        "RusEngLaungage": flag.path,
        "SpRusEngEtc": FLAGS,
        "TextLoading": loading_text.path,
    }])
    return {"objects": [controller.json(), root.json()]}
