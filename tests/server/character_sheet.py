"""What the demo world answers to the player's requests about the character itself: the stat
points spent in the level-up dialog and the skill chosen for training.

- MSG_STATS_CHANGE raises the six stats by the increases it carries when the stat points left
  pay for them: the new stats (NOTIFY_STATS_CHANGED), then the points left (NOTIFY_STAT_POINTS).
  Increases the points do not pay for, or a negative one, are refused (NOTIFY_STATS_UNCHANGED).
  An OK with nothing pending changes nothing and gets no answer.
- CMD_SELECT_SKILL names the skill chosen (NOTIFY_SKILL_SELECTED), which lets the skills dialog
  ask again.
"""

import struct

import messages as m
import notifications

CMD_SELECT_SKILL = 0xAC71
STATS = ("strength", "vitality", "dexterity", "intelligence", "magic", "charisma")
SKILL_COUNT = 24


def _notify(name, body=b""):
    return ("RAW", {"bytes": notifications.notification(name, body)})


class Sheet:
    """The stats and the stat points of one player."""

    def __init__(self, character, stat_points):
        self.stats = {stat: character[stat] for stat in STATS}
        self.points = stat_points

    def answer(self, name, fields, sub_type):
        """(message name, fields) pairs in reply; None when the request is not the sheet's."""
        if name == "MSG_STATS_CHANGE":
            return self.change([fields.get(stat, 0) for stat in STATS])
        if name == "MSG_COMMON_COMMAND" and sub_type == CMD_SELECT_SKILL:
            skill = fields.get("value1", -1)
            if not 0 <= skill < SKILL_COUNT:
                return []
            return [_notify("NOTIFY_SKILL_SELECTED", struct.pack("<h", skill))]
        return None

    def change(self, increases):
        spent = sum(increases)
        if spent == 0 and min(increases) == 0:
            return []
        if min(increases) < 0 or spent > self.points:
            return [_notify("NOTIFY_STATS_UNCHANGED")]
        for stat, increase in zip(STATS, increases):
            self.stats[stat] += increase
        self.points -= spent
        return [_notify("NOTIFY_STATS_CHANGED",
                        bytes(self.stats[stat] & 0xFF for stat in STATS) + b"\0"),
                _notify("NOTIFY_STAT_POINTS", struct.pack("<h", self.points))]
