"""Where each dialog's row is defined, checked three ways against each other.

The README's Layout gives a table of every dialog id with its name and the file that defines
its row; src/ui/dialog_list.cpp declares every row once with a comment naming that file; the
row itself is defined (with its `.id`) in one file under src/. A dialog missing from the table,
a file named wrongly by the table or by the list's comment, and a row declared, listed or
defined twice all fail, each with a message that names the row and both files.
"""

import pathlib
import re
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SRC = ROOT / "src"

ID_RE = re.compile(r"^inline constexpr int (DLG_\w+) = (\d+);", re.M)
# A row of the README's table: | 14 | `DLG_WAREHOUSE` | `ui_town/dlg_warehouse.cpp` |
TABLE_RE = re.compile(r"^\|\s*(\d+)\s*\|\s*`(DLG_\w+)`\s*\|\s*`([^`]+)`\s*\|\s*$", re.M)
DECLARATION_RE = re.compile(r"^extern const DialogRow (kDlg\w+Row);[ \t]*(?://[ \t]*(\S*))?", re.M)
LISTED_RE = re.compile(r"^\s*&(kDlg\w+Row),", re.M)
# A definition: `extern const DialogRow kDlgXRow = {` with `.id = DLG_X` as its first field, or
# `= RowWithoutDialog(DLG_X, ...)`.
DEFINITION_RE = re.compile(
    r"^(?:extern\s+)?const\s+DialogRow\s+(kDlg\w+Row)\s*=\s*"
    r"(?:RowWithoutDialog\(\s*(DLG_\w+)|\{\s*\.id\s*=\s*(DLG_\w+))?",
    re.M,
)


def layout_section(readme):
    """The README's Layout section, up to the next section of the same level."""
    start = readme.find("\n## Layout")
    if start < 0:
        return ""
    end = readme.find("\n## ", start + 1)
    return readme[start : end if end >= 0 else len(readme)]


def read_tree():
    """The texts the check reads, from the checkout."""
    sources = {}
    for path in sorted(SRC.rglob("*")):
        if path.suffix in (".cpp", ".h") and path.is_file():
            text = path.read_text(encoding="utf-8", errors="replace")
            sources[path.relative_to(SRC).as_posix()] = text
    return {
        "readme": (ROOT / "README.md").read_text(encoding="utf-8"),
        "sources": sources,
    }


def check(tree):
    """Every disagreement between the table, the list and the definitions, as messages."""
    sources = tree["sources"]
    problems = []
    id_text = sources.get("kit/dialog_ids.h", "")
    ids = {name: int(number) for name, number in ID_RE.findall(id_text)}
    if not ids:
        return ["kit/dialog_ids.h: no dialog ids found"]

    # The README's table: id -> (name, file).
    table = {}
    rows = TABLE_RE.findall(layout_section(tree["readme"]))
    if not rows:
        problems.append("README.md: the Layout section has no dialog-to-file table")
    for number, name, file in rows:
        number = int(number)
        if number in table:
            problems.append(f"README.md: dialog {number} is in the table twice")
        table[number] = (name, file)
        if ids.get(name) != number:
            problems.append(f"README.md: dialog {number} is named {name}, which "
                            f"kit/dialog_ids.h gives {ids.get(name, 'no id')}")
        if file not in sources:
            problems.append(f"README.md: dialog {number} ({name}): {file} is not a file under src/")

    # The definitions: row -> (file, id name).
    definitions = {}
    for file, text in sorted(sources.items()):
        for row, empty_id, row_id in DEFINITION_RE.findall(text):
            definitions.setdefault(row, []).append((file, empty_id or row_id))
            if not (empty_id or row_id):
                problems.append(f"{file}: {row} does not start with `.id = DLG_...`")
    defined = {}
    for row, places in definitions.items():
        if len(places) > 1:
            files = " and in ".join(file for file, _ in places)
            problems.append(f"{row} is defined {len(places)} times: in {files}")
        defined[row] = places[0]

    # The list: declarations with their comments, and the rows it names.
    listing = sources.get("ui/dialog_list.cpp", "")
    declared = {}
    for row, comment in DECLARATION_RE.findall(listing):
        if row in declared:
            problems.append(f"ui/dialog_list.cpp: {row} is declared twice")
            continue
        declared[row] = comment
    listed = LISTED_RE.findall(listing)
    seen = set()
    for row in listed:
        if row in seen:
            problems.append(f"ui/dialog_list.cpp: {row} is listed twice")
        seen.add(row)
    for row in sorted(set(declared) - seen):
        problems.append(f"ui/dialog_list.cpp: {row} is declared but not listed")

    listed_ids = {}
    for row in dict.fromkeys(listed):
        if row not in defined:
            problems.append(f"ui/dialog_list.cpp: {row} is listed, but no file under src/ "
                            f"defines it")
            continue
        file, id_name = defined[row]
        comment = declared.get(row)
        if not comment:
            problems.append(f"ui/dialog_list.cpp: the declaration of {row} names no file "
                            f"(it is defined in {file})")
        elif comment != file:
            problems.append(f"ui/dialog_list.cpp: the comment of {row} says {comment}, "
                            f"but {file} defines it")
        number = ids.get(id_name)
        if number is None:
            problems.append(f"{file}: {row} has the id {id_name}, which kit/dialog_ids.h lacks")
            continue
        if number in listed_ids:
            problems.append(f"dialog {number} has two rows: {listed_ids[number]} and {row}")
        listed_ids[number] = row
        if number not in table:
            problems.append(f"README.md: dialog {number} ({id_name}, {row} in {file}) is missing "
                            f"from the Layout's table")
        elif table[number][1] != file:
            problems.append(f"README.md: the table gives dialog {number} ({id_name}) the file "
                            f"{table[number][1]}, but {row} is defined in {file}")
    for number in sorted(set(table) - set(listed_ids)):
        problems.append(f"README.md: dialog {number} ({table[number][0]}) is in the table, "
                        f"but ui/dialog_list.cpp lists no row for it")
    for name, number in sorted(ids.items(), key=lambda item: item[1]):
        if number not in listed_ids:
            problems.append(f"ui/dialog_list.cpp: dialog {number} ({name}) has no row in the list")
    return problems


def replace_once(text, old, new):
    if text.count(old) != 1:
        raise AssertionError(f"the planted change expects {old!r} exactly once")
    return text.replace(old, new)


class DialogFilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tree = read_tree()

    def test_table_list_and_definitions_agree(self):
        problems = check(self.tree)
        if problems:
            self.fail("the README's dialog table, ui/dialog_list.cpp and the rows disagree:\n"
                      + "\n".join(problems))

    def test_each_planted_disagreement_is_named(self):
        list_file = "ui/dialog_list.cpp"
        warehouse_row = "| 14 | `DLG_WAREHOUSE` | `ui_town/dlg_warehouse.cpp` |\n"
        warehouse_declaration = (
            "extern const DialogRow kDlgWarehouseRow;           // ui_town/dlg_warehouse.cpp\n"
        )

        def in_source(file, change):
            def plant(tree):
                tree["sources"][file] = change(tree["sources"][file])

            return plant

        def in_readme(change):
            def plant(tree):
                tree["readme"] = change(tree["readme"])

            return plant

        # name, planted change, what the message must say
        cases = [
            ("stale comment in the list",
             in_source(list_file, lambda t: replace_once(
                 t, "kDlgWarehouseRow;           // ui_town/dlg_warehouse.cpp",
                 "kDlgWarehouseRow;           // ui_town/town_dialog_changes.cpp")),
             "the comment of kDlgWarehouseRow says ui_town/town_dialog_changes.cpp, "
             "but ui_town/dlg_warehouse.cpp defines it"),
            ("declaration without a file",
             in_source(list_file, lambda t: replace_once(
                 t, warehouse_declaration, "extern const DialogRow kDlgWarehouseRow;\n")),
             "the declaration of kDlgWarehouseRow names no file"),
            ("row declared twice in the list",
             in_source(list_file, lambda t: replace_once(
                 t, warehouse_declaration, warehouse_declaration * 2)),
             "kDlgWarehouseRow is declared twice"),
            ("row listed twice",
             in_source(list_file, lambda t: replace_once(
                 t, "    &kDlgWarehouseRow,\n", "    &kDlgWarehouseRow,\n" * 2)),
             "kDlgWarehouseRow is listed twice"),
            ("row dropped from the list",
             in_source(list_file, lambda t: replace_once(t, "    &kDlgWarehouseRow,\n", "")),
             "dialog 14 (DLG_WAREHOUSE) has no row in the list"),
            ("row defined in a second file",
             lambda tree: tree["sources"].__setitem__(
                 "ui_town/copy.cpp",
                 "extern const DialogRow kDlgWarehouseRow = {\n    .id = DLG_WAREHOUSE,\n};\n"),
             "kDlgWarehouseRow is defined 2 times: in ui_town/copy.cpp and in "
             "ui_town/dlg_warehouse.cpp"),
            ("row moved to another file",
             lambda tree: tree["sources"].__setitem__(
                 "ui_town/dlg_store.cpp", tree["sources"].pop("ui_town/dlg_warehouse.cpp")),
             "the table gives dialog 14 (DLG_WAREHOUSE) the file ui_town/dlg_warehouse.cpp, "
             "but kDlgWarehouseRow is defined in ui_town/dlg_store.cpp"),
            ("dialog missing from the table",
             in_readme(lambda t: replace_once(t, warehouse_row, "")),
             "dialog 14 (DLG_WAREHOUSE, kDlgWarehouseRow in ui_town/dlg_warehouse.cpp) is "
             "missing"),
            ("wrong file in the table",
             in_readme(lambda t: replace_once(
                 t, warehouse_row,
                 "| 14 | `DLG_WAREHOUSE` | `ui_town/town_dialog_changes.cpp` |\n")),
             "the table gives dialog 14 (DLG_WAREHOUSE) the file ui_town/town_dialog_changes.cpp, "
             "but kDlgWarehouseRow is defined in ui_town/dlg_warehouse.cpp"),
            ("wrong name in the table",
             in_readme(lambda t: replace_once(
                 t, warehouse_row, "| 14 | `DLG_SKILLS` | `ui_town/dlg_warehouse.cpp` |\n")),
             "dialog 14 is named DLG_SKILLS, which kit/dialog_ids.h gives 15"),
            ("dialog in the table twice",
             in_readme(lambda t: replace_once(t, warehouse_row, warehouse_row * 2)),
             "dialog 14 is in the table twice"),
        ]
        for name, plant, expected in cases:
            with self.subTest(name):
                tree = {"readme": self.tree["readme"], "sources": dict(self.tree["sources"])}
                plant(tree)
                problems = check(tree)
                self.assertTrue(any(expected in problem for problem in problems),
                                f"expected {expected!r} among:\n" + "\n".join(problems))


if __name__ == "__main__":
    unittest.main()
