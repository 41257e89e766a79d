"""Sample art of the guild dialogs beyond the buttons of the panel art: the title of the guild
requests (sprite 70, DialogText.pak entry 0, frame 19), drawn at the dialog's corner over the
common dialog background."""

from interface_art import FRAME_BROWN

# Title frames of sprite 70: their lettering and its colour (brown on the parchment).
TITLES = {19: ("GUILD REQUEST", FRAME_BROWN)}
