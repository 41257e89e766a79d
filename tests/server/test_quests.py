"""The city hall's answers: record sizes of the lists, and the quest requests the client sends
decoded field by field."""

import struct
import unittest

import messages as m
import quests
import world


class CityHallAnswers(unittest.TestCase):
    def test_lists_have_their_record_sizes(self):
        for build, records, size, head in (
                (quests.quest_offers, quests.OFFERS, 76, 8),
                (quests.character_quests, quests.CHARACTER_QUESTS, 84, 8),
                (quests.teleport_list, quests.TELEPORTS, 28, 10)):
            with self.subTest(build.__name__):
                self.assertEqual(len(build(records)), head + size * len(records))
        self.assertEqual(quests.teleport_list([], count=40)[6:10], struct.pack("<i", 40))

    def test_quest_requests_decode_byte_for_byte(self):
        for name, msg_id, body, fields in (
                ("MSG_QUEST_ACCEPT", 0xC75D, struct.pack("<h", 140), {"quest_id": 140}),
                ("MSG_QUEST_REWARD", 0xC71D, struct.pack("<i", 1), {"entry": 1}),
                ("MSG_QUEST_ENABLE", 0xC72D, struct.pack("<i", 2), {"entry": 2}),
                ("MSG_QUEST_DISABLE", 0xC73D, struct.pack("<i", 3), {"entry": 3}),
                ("MSG_QUEST_DISMISS", 0xC74D, struct.pack("<i", 0), {"entry": 0})):
            with self.subTest(name):
                message = struct.pack("<IH", msg_id, 0) + body
                decoded, parsed = m.parse_client(message)
                self.assertEqual(decoded, name)
                for key, value in fields.items():
                    self.assertEqual(parsed[key], value)
                self.assertEqual(m.client_message(msg_id, 0, len(message)).size, len(message))

    def test_the_world_answers_the_city_hall_requests(self):
        w = world.World()
        w.enter("Aldric", m.SCREEN_MODE_800X600)
        self.assertEqual([n for n, _ in w.answer("MSG_CHAT", {"text": "/getquests"}, 0)],
                         ["MSG_QUEST_OFFERS"])
        self.assertEqual([n for n, _ in w.answer("MSG_CHAT", {"text": "/getcharquests"}, 0)],
                         ["MSG_CHARACTER_QUESTS"])
        self.assertEqual(w.answer("MSG_CITIZENSHIP_REQUEST", {}, m.CMD_CONFIRM),
                         [("MSG_CITIZENSHIP_RESULT", {"result": 1, "town": "aresden"})])
        self.assertEqual(w.answer("MSG_TELEPORT_REQUEST", {"destination": 3}, 0),
                         [("MSG_TELEPORT_REFUSED", {"reason": 6})])
        # An accepted offer joins the character's quests, not begun and active; an id that is
        # no offer, or a quest taken already, changes nothing.
        own = [q["quest_id"] for q in quests.CHARACTER_QUESTS]
        offer = quests.OFFERS[1]
        for quest_id, answer in ((offer["quest_id"], own + [offer["quest_id"]]), (999, None),
                                 (offer["quest_id"], None), (own[0], None)):
            with self.subTest(quest_id=quest_id):
                replies = w.answer("MSG_QUEST_ACCEPT", {"quest_id": quest_id}, 0)
                self.assertEqual([[q["quest_id"] for q in f["quests"]] for _, f in replies],
                                 [answer] if answer else [])
        (_, listed), = w.answer("MSG_CHAT", {"text": "/getcharquests"}, 0)
        self.assertEqual({k: listed["quests"][-1][k] for k in ("mob", "current", "kills",
                                                                 "active", "completed")},
                         {"mob": "OrcMage", "current": 0, "kills": 30, "active": 1,
                          "completed": 0})
        self.assertEqual(world.World().quest_book.quests, quests.CHARACTER_QUESTS)
        # A paused or resumed quest comes back as its progress; an unknown entry gets nothing.
        for name, entry, active in (("MSG_QUEST_DISABLE", 0, 0), ("MSG_QUEST_ENABLE", 0, 1)):
            (reply,) = w.answer(name, {"entry": entry}, 0)
            self.assertEqual(reply, ("MSG_QUEST_PROGRESS",
                                     {"entry": 0, "kills": 4, "active": active, "completed": 0}))
            self.assertEqual(len(m.build(reply[0], **reply[1])), 18)
        self.assertEqual(w.answer("MSG_QUEST_DISABLE", {"entry": 4}, 0), [])
        for name, fields in w.answer("MSG_TELEPORT_LIST_REQUEST", {}, 0):
            self.assertEqual(len(m.build(name, **fields)), 10 + 28 * 3)


if __name__ == "__main__":
    unittest.main()


class QuestDesk(unittest.TestCase):
    def test_a_quest_asked_for_is_offered_accepted_and_cancelled(self):
        w = world.World()
        w.enter("Aldric", m.SCREEN_MODE_800X600)

        def command(sub, value1=0, value2=0):
            fields = {"command": m.TOWN_COMMANDS[sub], "value1": value1, "value2": value2}
            return [f["bytes"] for _, f in w.answer("MSG_COMMON_COMMAND", fields, sub)]

        # Nothing is accepted or cancelled before an offer; a number the desk lacks gets none.
        self.assertEqual(command(m.CMD_QUEST_OFFER_ACCEPT), [])
        self.assertEqual(command(m.CMD_QUEST_CANCEL, 1), [])
        self.assertEqual(command(m.CMD_NPC_TALK, 4, 77), [])
        # Quest 1: slay 20 of owner type 10 in middleland for 200 contribution.
        offer = struct.pack("<IHhHhhHihhh", 0xDC51, 0xDD17, 1, 1, 0, 200, 10, 20, 0, 0, 0)
        self.assertEqual(command(m.CMD_NPC_TALK, 4, 1),
                         [offer + bytes(20) + b"middleland" + bytes(10)])
        status = struct.pack("<IHhHHHiHHHh", 0xDC51, 0xDD30, 0, 1, 200, 10, 20, 0, 0, 0, 0)
        self.assertEqual(command(m.CMD_QUEST_OFFER_ACCEPT),
                         [status + b"middleland" + bytes(10)])
        # The cancel names the quest kind, one more than its slot.
        self.assertEqual(command(m.CMD_QUEST_CANCEL, 2), [])
        self.assertEqual(command(m.CMD_QUEST_CANCEL, 1), [struct.pack("<IHh", 0xDC51, 0xDD31, 0)])
        self.assertEqual(command(m.CMD_QUEST_CANCEL, 1), [])
