// CCurse: the chat word filter.
#pragma once

class CCurse {
    // placeholder: the word list and the filter come with the game data.
  public:
    CCurse() = default;
    virtual ~CCurse() = default;
};
