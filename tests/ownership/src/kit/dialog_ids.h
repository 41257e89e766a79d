// The dialog ids of the fixture: records 1 to 8 of the dialog table.
#pragma once

inline constexpr int DLG_BAG = 1;
inline constexpr int DLG_SHOP = 2;
inline constexpr int DLG_PARTY = 3;
inline constexpr int DLG_TOWN = 6;
inline constexpr int DLG_TOWN_LIST = 7;
inline constexpr int DLG_FEATURE = 8;
