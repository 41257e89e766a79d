"""The side menu's replies of the demo world: what each request gets, decoded back."""

import struct
import types
import unittest

import codec
import server
import settings as settings_module
import side_menu


class SideMenuRepliesTest(unittest.TestCase):
    def setUp(self):
        self.ctx = types.SimpleNamespace(settings=settings_module.load())

    def bodies(self, name, fields=None):
        r = types.SimpleNamespace(name=name, fields=fields or {})
        out = []
        for step in side_menu.replies(self.ctx, r):
            self.assertIsInstance(step, server.SendRaw)
            frames = codec.FrameReader(self.ctx.settings.scramble_key).feed(step.data)
            self.assertEqual(len(frames), 1)
            out.append(frames[0].body)
        return out

    def test_each_request_gets_its_answer(self):
        lists = self.bodies("MSG_TOP_LISTS_REQUEST")
        self.assertEqual([m[6] for m in lists], [0, 1, 2, 3, 4, 5])
        # Fifteen rows of 16 bytes, the assassin list's of 15.
        self.assertEqual([len(m) for m in lists], [7 + 15 * (15 if i == 3 else 16)
                                                   for i in range(6)])
        status = self.bodies("MSG_STATUS_REQUEST")
        self.assertEqual([struct.unpack_from("<H", m, 4)[0] for m in status],
                         [0xDE05, 0xDE00, 0xDD99])
        top = self.bodies("MSG_CHAT", {"text": "/reqtopdm"})
        self.assertEqual(struct.unpack_from("<Ih", top[0]), (0xC83D, 0))
        self.assertEqual(struct.unpack_from("<h", top[0], 6)[0], 2)
        self.assertEqual(len(top[0]), 8 + 2 * 20)
        self.assertEqual(self.bodies("MSG_CHAT", {"text": "hello"}), [])

    def test_news_and_the_revival_question(self):
        news = self.bodies("MSG_NEWS_FILE_SIZE", {"size": 0})
        self.assertEqual(struct.unpack_from("<I", news[0])[0], 0xDC48)
        self.assertEqual(news[0][6:].rstrip(b"\0").decode("cp1252"), side_menu.NEWS_TEXT)
        self.assertEqual(self.bodies("MSG_NEWS_FILE_SIZE", {"size": 2048}), [])
        revive = self.bodies("MSG_CHAT", {"text": "event revive"})
        self.assertEqual(struct.unpack_from("<IH", revive[0]), (0xC91D, 0))
        self.assertEqual(revive[0][6:36].rstrip(b"\0"), b"/revive")
        self.assertEqual(len(revive[0]), 6 + 30 + 8)


if __name__ == "__main__":
    unittest.main()
