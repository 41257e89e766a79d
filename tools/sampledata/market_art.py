"""The art of the market place and the trades: the market officer standing in the town
(MarketMob.pak, owner type 129). The language flags are friends_art's (newslang.pak), the list
thumb and the quantity arrows of the dialog sprite quest_art's (sprite 61, frames 7, 19, 20)."""

import owner_art
from interface_art import pak


def outputs():
    """Each file of this module and the function that makes its bytes."""
    return {
        "sprites/MarketMob.pak": lambda: pak(owner_art.monster_entries((18, 44, -9, -44), 1400,
                                                                       poses=1)),
    }
