"""A login server whose answers follow the account name, so that one scenario serves every
flow of the login road; the game server takes a join that carries the shared check values
and answers the rest as the demo does.

Accounts: "chars0", "chars1", "chars3", "chars4" list that many characters; "short" lists a
long, a short-form and a long record; "wrongpw" and "unknown" are refused (the two refusal
codes); "blocked" is blocked until 2027-3-9; "oldver" lists characters under another version;
"silent" gets no answer; "closer" has its connection closed without an answer. Character
creation is refused for the name "Taken" (name taken) and "Nope" (not created); entering the
world is refused with the reason given by the last digit of the character's name, and "InUse"
is answered "in use" until it is forced. A password change succeeds when both new passwords
match and differ from the old one.
"""
import sys

srv = sys.modules["__main__"] if hasattr(sys.modules["__main__"], "serve") else __import__("server")
import messages as m

HOST = "127.0.0.1"
VERSION_SHIFT = 1


def character(name, gender=1, level=10, form=1):
    return {"name": name, "form": form, "gender": gender, "skin": 1, "level": level,
            "experience": level * 100, "strength": 10, "vitality": 10, "dexterity": 10,
            "intelligence": 10, "magic": 10, "charisma": 10, "map": "aresden"}


LISTS = {
    "chars0": [],
    "chars1": [character("Solo")],
    "chars3": [character("Ann"), character("Ben", 2), character("InUse")],
    "chars4": [character("Ann"), character("Ben", 2), character("Cid"), character("Refused3")],
    "short": [character("Long1"), character("Ghost", form=0), character("Long2", 2)],
}


def login(ctx, r):
    f = r.fields
    account = f.get("account", "")
    version = ctx.settings.client_version
    if r.name == "MSG_ACCOUNT_LOGIN":
        if account in LISTS:
            return [srv.send("CHARACTER_LIST", {"characters": LISTS[account], "version": version})]
        if account == "oldver":
            other = (version[0], version[1] + VERSION_SHIFT, version[2])
            return [srv.send("CHARACTER_LIST", {"characters": LISTS["chars1"], "version": other})]
        if account == "wrongpw":
            return [srv.send("MSG_LOGIN_REFUSED")]
        if account == "unknown":
            return [srv.send("MSG_LOGIN_REFUSED_ALT")]
        if account == "blocked":
            return [srv.send("BLOCKED", {"year": 2027, "month": 3, "day": 9})]
        if account == "silent":
            return [srv.hold(30)]
        if account == "closer":
            return [srv.close()]
        return [srv.send("MSG_LOGIN_REFUSED")]
    if r.name == "MSG_CREATE_ACCOUNT":
        ok = f["account"] != "taken"
        return [srv.send("MSG_ACCOUNT_CREATED" if ok else "MSG_ACCOUNT_CREATE_FAILED")]
    if r.name == "MSG_CREATE_CHARACTER":
        if f["name"] == "Taken":
            return [srv.send("MSG_CHARACTER_NAME_TAKEN")]
        if f["name"] == "Nope":
            return [srv.send("MSG_CHARACTER_CREATE_FAILED")]
        listed = LISTS.get(account, []) + [character(f["name"], f["gender"], 1)]
        return [srv.send("MSG_CHARACTER_CREATED", {"characters": listed})]
    if r.name == "MSG_DELETE_CHARACTER":
        listed = [c for i, c in enumerate(LISTS.get(account, [])) if i != r.sub_type - 1]
        return [srv.send("MSG_CHARACTER_DELETED", {"characters": listed})]
    if r.name == "MSG_ENTER_GAME":
        name = f["name"]
        if name == "InUse" and r.sub_type == m.MSG_ENTER_GAME_NORMAL:
            return [srv.send("MSG_ACCOUNT_IN_USE")]
        if name.startswith("Refused"):
            return [srv.send("MSG_ENTER_GAME_REFUSED", {"reason": int(name[-1])})]
        return [srv.send("MSG_ENTER_GAME_GRANTED", {"address": HOST, "port": ctx.game_port})]
    if r.name == "MSG_CHANGE_PASSWORD":
        ok = (f["new_password"] and f["new_password"] == f["new_password_again"]
              and f["new_password"] != f["password"])
        return [srv.send("MSG_PASSWORD_CHANGED" if ok else "MSG_PASSWORD_CHANGE_FAILED")]
    return []


def game(ctx, r):
    if r.name == "MSG_PLAYER_JOIN":
        f = r.fields
        accepted = ((f["check1"], f["check2"]) == ctx.settings.join_check_values
                    and f["name"] != "" and f["account"] != "")
        if not accepted:
            ctx.server.fail(f"a join with unexpected fields: {r.masked_fields()}")
        return [srv.send("MSG_PLAYER_JOIN_RESULT",
                         {"sub_type": m.CMD_CONFIRM if accepted else m.CMD_REJECT})]
    # Past the join, a character that enters the world meets the demo's.
    return srv.demo_game(ctx, r)


def scenario(settings):
    return srv.Scenario(login_rest=[srv.serve(login)], game_rest=[srv.serve(game)])
