// The game records: items, item names, spells, skills, manufacture recipes, the characters
// of the account, and the text lines of chat, floating texts and content pages.
#pragma once

class CItem {
    // placeholder: the item record comes with the game data.
  public:
    CItem() = default;
    virtual ~CItem() = default;
};

class CItemName {
    // placeholder: the item name record comes with the game data.
  public:
    CItemName() = default;
    virtual ~CItemName() = default;
};

class CMagic {
    // placeholder: the spell record comes with the game data.
  public:
    CMagic() = default;
    virtual ~CMagic() = default;
};

class CSkill {
    // placeholder: the skill record comes with the game data.
  public:
    CSkill() = default;
    virtual ~CSkill() = default;
};

class CBuildItem {
    // placeholder: the manufacture recipe record comes with the game data.
  public:
    CBuildItem() = default;
    virtual ~CBuildItem() = default;
};

class CCharInfo {
    // placeholder: the character list record comes with the game data.
  public:
    CCharInfo() = default;
    virtual ~CCharInfo() = default;
};

class CMsg {
    // placeholder: the text line record comes with the game data.
  public:
    CMsg() = default;
    virtual ~CMsg() = default;
};
