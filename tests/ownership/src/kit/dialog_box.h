// A record that only ui/'s state embeds.
#pragma once

struct CDialogBox {
    int values[4] = {};
    char text[16] = {};
};
