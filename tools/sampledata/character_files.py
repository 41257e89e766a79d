"""The files of the demo character's own folder that the client reads when the character's
record arrives: its settings, as the client writes them with every option at its default (so the
client behaves as without the file) but the net graph, which a newcomer does not need over the
guide map, and its mute list.
"""

CHARACTER = "Aldric"

# Every option in the order the client writes them, each at its default value as written but
# NetGraph (the client starts with it on).
SETTINGS = [
    ("SettingM", 0), ("GuideMap", 1), ("Zoom", 1), ("AutoSS", 0), ("Sound", 1), ("Music", 1),
    ("SoundLevel", 100), ("MusicLevel", 100), ("Shout", 1), ("Whisper", 1), ("BarType", 0),
    ("ShowGrid", 0), ("GridColor", 0), ("GridTransparency", 0), ("Transparency", 0),
    ("Detail", 2), ("Item-Grounds", 1), ("Windows-Key", 0), ("Glares", 1), ("Stars", 1),
    ("Shadows", 1), ("Colors", 1), ("Trees", 0), ("Steeps", 1), ("Afks", 1), ("RedSteeps", 0),
    ("BarraNpc", 0), ("LowSprites", 0), ("Resolution", 0), ("Roofs", 0), ("TransBag", 0),
    ("StaggerDmg", 0), ("CandySize", 0), ("ShowShin", 0), ("ModernMouse", 0), ("OldCamera", 0),
    ("NetGraph", 0), ("QuestHelper", 1),
]

# Names no character of the demo world has: one muted, one listed with muting switched off.
MUTED = [("Heckler", 1), ("Rowdy", 0)]


def settings_cfg():
    return "".join(f"{key} = {value}\r\n" for key, value in SETTINGS).encode("ascii")


def mute_list_txt():
    return "".join(f"{name} {enabled}\n" for name, enabled in MUTED).encode("ascii")


def outputs():
    return {
        f"DATA/{CHARACTER}/Settings.cfg": settings_cfg,
        f"DATA/{CHARACTER}/MuteList.txt": mute_list_txt,
    }
