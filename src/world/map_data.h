// CMapData: the map and the view window of cells around the player.
#pragma once

class CMapData {
    // placeholder: the cells, the map file and the occupants come with the world.
  public:
    CMapData() = default;
    virtual ~CMapData() = default;
    CMapData(const CMapData&) = delete;
    CMapData& operator=(const CMapData&) = delete;
};
