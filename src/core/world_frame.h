// The frame of the world: the screen of MODE_IN_WORLD.
#pragma once

class CGame;

void ScreenInWorld(CGame& game);
