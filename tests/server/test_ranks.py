"""The ranks, achievements and hunt bag of the demo world: the rank dialog's request decoded from
its 300 bytes, and what the server answers the rank, prize and hunt-bag requests with."""

import struct
import unittest

import hunt_bag
import messages as m
import ranks
import world as w


def _built(replies):
    return [m.build(name, **fields) for name, fields in replies]


def _notices(replies):
    """(notification code, body) of each reply."""
    return [(struct.unpack_from("<H", r, 4)[0], r[6:]) for r in _built(replies)]


class RankTest(unittest.TestCase):
    def test_the_bonuses_are_read_from_a_body_of_300_bytes(self):
        body = struct.pack("<IHhhhh", 0x0F72, 0, 30, 1, 0, -2) + bytes(286)
        name, fields = m.parse_client(body)
        self.assertEqual(name, "MSG_RANK_STATS_CHANGE")
        self.assertEqual((fields["strength"], fields["dexterity"], fields["intelligence"],
                          fields["magic"]), (30, 1, 0, -2))
        self.assertEqual(m.expected_size(0x0F72, 0, len(body)), 300)

    def test_bonuses_within_the_points_are_confirmed(self):
        cases = [("one point each on STR and DEX", (30, 1, 0, 0), (30, 1, 0, 0), 1),
                 ("past 30", (31, 0, 0, 0), ranks.BONUSES, ranks.RANK_POINTS),
                 ("more than the points", (29, 2, 2, 0), ranks.BONUSES, ranks.RANK_POINTS)]
        for name, wanted, bonuses, points in cases:
            with self.subTest(name):
                fields = dict(zip(("strength", "dexterity", "intelligence", "magic"), wanted))
                (reply,) = _built(ranks.answer("MSG_RANK_STATS_CHANGE", fields, 0))
                self.assertEqual(struct.unpack("<IHhhhhhii", reply)[2:8],
                                 (*bonuses, ranks.RANK_LEVEL, points))

    def test_the_first_keep_alive_brings_ranks_and_achievements_once(self):
        world = w.World()
        world.enter("Aldric", m.SCREEN_MODE_800X600)
        first = _built(world.answer("MSG_KEEP_ALIVE", {}, 0))
        ids = [struct.unpack_from("<I", r)[0] for r in first]
        self.assertEqual(ids[:2], [ranks.MSG_PLAYER_RANKS, ranks.MSG_RANK_STATUS])
        self.assertEqual(struct.unpack_from("<iihhh", first[0], 6), (2, 2, 1, 180, 2))
        self.assertEqual(world.answer("MSG_KEEP_ALIVE", {}, 0), [])

    def test_the_prize_claim_marks_the_prize_slot(self):
        (notice,) = _notices(ranks.answer("MSG_COMMON_COMMAND", {},
                                          ranks.CMD_ACHIEVEMENT_REWARD))
        self.assertEqual(notice, (ranks.NOTIFY_ACHIEVEMENT_PROGRESS, bytes([29, 1, 0])))


class HuntBagTest(unittest.TestCase):
    def ask(self, bag, command, value=0):
        return _notices(bag.answer("MSG_COMMON_COMMAND", {"value1": value}, command, "Aldric"))

    def test_watching_shows_the_prizes_the_bag_and_the_viewers(self):
        bag = hunt_bag.HuntBag(["ShortSword"])
        codes = [code for code, _ in self.ask(bag, hunt_bag.CMD_HUNT_BAG_WATCH, 1)]
        self.assertEqual(codes, [hunt_bag.NOTIFY_HUNT_BAG_ADDED, hunt_bag.NOTIFY_HUNT_BAG_CONTENTS,
                                 hunt_bag.NOTIFY_HUNT_BAG_VIEWERS])
        self.assertEqual(self.ask(bag, hunt_bag.CMD_HUNT_BAG_WATCH, 0),
                         [(hunt_bag.NOTIFY_HUNT_BAG_VIEWERS, bytes([1, 3]))])

    def test_add_take_raffle_and_the_sealed_bag(self):
        bag = hunt_bag.HuntBag(["ShortSword"])
        (added,) = self.ask(bag, hunt_bag.CMD_HUNT_BAG_ADD, 0)
        self.assertEqual(added[1][:2], bytes([3, 0]))
        self.assertEqual(added[1][2 + 80:2 + 90], b"ShortSword")
        (taken,) = self.ask(bag, hunt_bag.CMD_HUNT_BAG_TAKE, 0)
        self.assertEqual(taken[1][0], 2)
        self.assertEqual(self.ask(bag, hunt_bag.CMD_HUNT_BAG_RAFFLE), [])  # 2 for a party of 3
        self.ask(bag, hunt_bag.CMD_HUNT_BAG_ADD, 0)
        raffle = self.ask(bag, hunt_bag.CMD_HUNT_BAG_RAFFLE)
        self.assertEqual([c for c, _ in raffle],
                         [hunt_bag.NOTIFY_HUNT_BAG_CONTENTS] + [hunt_bag.NOTIFY_HUNT_BAG_ADDED] * 3
                         + [hunt_bag.NOTIFY_HUNT_BAG_CONTENTS])
        self.assertEqual(raffle[1][1][:6], b"Aldric")
        self.assertEqual(raffle[-1][1][:2], bytes([0, 0]))
        self.assertEqual(self.ask(bag, hunt_bag.CMD_HUNT_BAG_TOGGLE),
                         [(hunt_bag.NOTIFY_HUNT_BAG_MODE, bytes([1]))])
        self.assertEqual(self.ask(bag, hunt_bag.CMD_HUNT_BAG_ADD, 0), [])


if __name__ == "__main__":
    unittest.main()
