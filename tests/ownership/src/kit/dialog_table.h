// A row of the dialog table: each dialog's file defines its own.
#pragma once

struct DialogRow {
    int id = 0;
    void (*draw)(int x) = nullptr;
};

constexpr DialogRow RowWithoutDialog(int id) {
    return DialogRow{.id = id};
}
