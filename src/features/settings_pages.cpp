// The side menu's two settings pages: one table row per option (label, value box, value texts,
// click area and what the click changes), the sound and music sliders, the page button, Save and
// Close. The options live in the settings file's table; each change goes through it.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/core.h"
#include "core/game.h"
#include "features/side_menu.h"
#include "kit/dialog_ids.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite.h"
#include "media/sprite_archive.h"
#include "media/sprite_slots.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "ui/ui.h"

namespace {

// Both pages work from constant tables whose offsets count from the side menu's corner. Drawing
// and clicking walk the same table, so a change to a row's place moves its picture and its click
// area together. A click goes first to the page button, Save and Close, and then to the first row
// that contains it. The rows keep no state of their own: the draw code asks for each value again
// on every pass, so a change shows at the next draw. Dragging the sliders is handled by page 1's
// draw function, because it follows the held button and not a single click.
constexpr int kBoxSprite = 95;
// The narrow box backs value columns 34 or 35 pixels wide, the wide one columns of 49. A row that
// changes its frame needs its value column and click area changed too.
constexpr int kNarrowBox = 12;
constexpr int kWideBox = 10;
// A frame of kBoxSprite, whereas the thumb's frame below belongs to kSliderSprite.
constexpr int kTrackFrame = 11;
constexpr int kSliderSprite = SPRITE_DIALOG_BOXES;
constexpr int kThumbFrame = 8;
constexpr int kSaveSprite = SPRITE_BUTTONS;
constexpr int kCloseSprite = SPRITE_DIALOG_BUTTONS;
// Event lines of the settings rows.
constexpr int kLineType = 10;

constexpr int kLabelR = 255, kLabelG = 200, kLabelB = 0;

// Returned by value. The text pointer is not owned and must outlive the draw; the functions here
// return string literals or table entries.
struct Shown {
    const char* text;
    uint32_t colour;
};

void SettingsLine(CGame& game, const char* text) {
    game.AddEventLine(text, kLineType, 1);
}

// Any non-zero value counts as on and becomes 0; only 0 becomes 1. An option with more than two
// values needs its own click function, as the bar type has.
void Flip(CGame& game, const char* key) {
    SetSettingOption(game, key, GetSettingOption(game, key) != 0 ? 0 : 1);
}

// ---- What the rows show ----

Shown OnOff(int32_t value) {
    return value != 0 ? Shown{"On", kWhite} : Shown{"Off", kGrey};
}

// Follows whether the map's dialog is open, not a settings key, so the row stays right when the
// map is opened or closed elsewhere.
Shown GuideMapShown(const CGame& game) {
    return OnOff(game.dialogOpen[DLG_GUIDE_MAP]);
}
// The key is a template argument so that each option gets a plain function pointer for the table.
// A string literal cannot be such an argument, which is why the keys are named arrays.
template <const char* Key>
Shown FlagShown(const CGame& game) {
    return OnOff(GetSettingOption(game, Key));
}
// White in both states, so it does not use OnOff, which greys "Off".
Shown GridShown(const CGame& game) {
    return {game.showGrid != 0 ? "On" : "Off", kWhite};
}
Shown BarTypeShown(const CGame& game) {
    static constexpr const char* kNames[] = {"Big", "Small", "Off"};
    const int style = game.hudStyle;
    // A style outside 0 to 2 shows an empty box instead of reading past the names; the next click
    // brings it back to 0.
    return {style >= 0 && style <= 2 ? kNames[style] : "", kWhite};
}
// Two neighbouring numbers share one colour, the even one opaque and the odd one transparent: 4
// and 5 both give 4 / 2 = 5 / 2 = 2, Green.
Shown GridColourShown(const CGame& game) {
    struct Colour {
        const char* name;
        uint32_t colour;
    };
    static constexpr Colour kColours[] = {
        {"Black", kBlack}, {"Red", kRed}, {"Green", kGreen}, {"Blue", kBlue}, {"White", kWhite}};
    const int colour = game.gridColour;
    // Ten numbers for five entries: 10 / 2 would already index past the table, so anything outside
    // 0 to 9 shows blank.
    if (colour < 0 || colour > 9) return {"", kWhite};
    return {kColours[colour / 2].name, kColours[colour / 2].colour};
}
Shown DetailShown(const CGame& game) {
    static constexpr const char* kNames[] = {"Low", "Normal", "High"};
    const int level = game.detailLevel;
    // Level 3, set when a single detail switch is clicked, has no name in the array and shows as
    // "USER", as does any other value outside 0 to 2.
    return {level >= 0 && level <= 2 ? kNames[level] : "USER", kWhite};
}
Shown GroundItemShown(const CGame& game) {
    return game.groundItemLimit == 100 ? Shown{"Small", kWhite} : Shown{"Big", kGrey};
}
// "Show Trees" shows the inverse of its field.
Shown TreesShown(const CGame& game) {
    // Grey goes with the field's zero, as in OnOff, so here it is "On" that is grey.
    return game.hideTrees == 0 ? Shown{"On", kGrey} : Shown{"Off", kWhite};
}
Shown ItemBoxesShown(const CGame& game) {
    return OnOff(game.showItemBoxes);
}

// ---- What a click changes ----

template <const char* Key>
void ToggleFlag(CGame& game) {
    Flip(game, Key);
}
void ToggleShouts(CGame& game) {
    Flip(game, "Shout");
    // Chosen after the flip, so the line tells the new state and not the one before the click.
    SettingsLine(game,
                 game.shoutsOn == 0 ? "Unable to chat in public." : "Enable to chat in public.");
}
void ToggleWhispers(CGame& game) {
    Flip(game, "Whisper");
    SettingsLine(game, game.whispersOn == 0 ? "Unable to listen to whispers."
                                            : "Enable to listen to whispers.");
}
void CycleBarType(CGame& game) {
    const int style = game.hudStyle;
    // Runs 0, 1, 2 and back to 0; an unknown style also goes to 0. The style is stored before
    // ShowBarStyle is called, so that call comes after the change.
    SetSettingOption(game, "BarType", style == 0 ? 1 : style == 1 ? 2 : 0);
    ShowBarStyle(game);
}
// Steps by 2 to keep the parity, and with it the transparency. At the last pair it wraps to the
// first colour of the same parity: 7 goes to 9, then 9 to 1 when transparent; 6 goes to 8, then 8
// to 0 when not.
void CycleGridColour(CGame& game) {
    const int colour = game.gridColour;
    int next = colour + 2;
    if (colour >= 8) next = game.gridTransparent != 0 ? 1 : 0;
    SetSettingOption(game, "GridColor", next);
}
// The colour keeps its parity equal to the transparency: the pair's other member.
void ToggleGridTransparency(CGame& game) {
    // Read before the first write, because both writes depend on the old state. With colour 4 and
    // transparency off, the writes are 1 and 5; clicking again writes 0 and 4, and the colour
    // stays Green throughout. This relies on the parity already matching.
    const bool was = game.gridTransparent != 0;
    SetSettingOption(game, "GridTransparency", was ? 0 : 1);
    SetSettingOption(game, "GridColor", game.gridColour + (was ? -1 : 1));
}
void CycleDetail(CGame& game) {
    static constexpr const char* kLines[] = {"Detail Level : Low", "Detail Level : Medium",
                                             "Detail Level : High", "Detail Level : User Config"};
    // The result is within 0 to 3, so it can index kLines directly. Level 2 moves on to 3, the
    // user level, and 3 or any unknown level returns to 0.
    const int next = game.detailLevel >= 0 && game.detailLevel < 3 ? game.detailLevel + 1 : 0;
    SetSettingOption(game, "Detail", next);
    SettingsLine(game, kLines[next]);
    PlayClickSound(game);
}
void SwapGroundItems(CGame& game) {
    // Only 100 turns into 300; any other limit turns into 100, matching GroundItemShown, which
    // calls everything but 100 "Big".
    SetSettingOption(game, "Item-Grounds", game.groundItemLimit == 100 ? 300 : 100);
}
// A detail switch makes the detail level the player's own.
template <const char* Key>
void ToggleDetailFlag(CGame& game) {
    Flip(game, Key);
    SetSettingOption(game, "Detail", 3);
}
void ToggleItemBoxes(CGame& game) {
    // Goes through SetShowItemBoxes instead of a settings key, so ToggleDetailFlag cannot serve
    // this row; the detail level still has to become 3 in the same way.
    SetShowItemBoxes(game, game.showItemBoxes != 0 ? 0 : 1);
    SetSettingOption(game, "Detail", 3);
}

// "Character Shines" switches entry 7 of the dialog archive into slot 67 when the archive opens.
void ToggleShines(CGame& game) {
    Flip(game, "TransBag");
    // Picks the archive from the field after the flip, so the order of these two lines matters.
    const char* const name = game.transparentBag != 0 ? "GameDialogb" : "GameDialog";
    char path[64];
    std::snprintf(path, sizeof path, "sprites\\%s.pak", name);
    const std::unique_ptr<SpriteArchiveFile> file =
        SpriteArchiveFile::Open(game.host.files(), path);
    // Without the archive the slot keeps its present sprite, while the option stays flipped.
    if (file == nullptr) return;
    constexpr int kEntry = 7;
    constexpr int kSlot = 67;
    InstallSprite(game, kSlot,
                  CSprite::FromArchive(*file, &game.display, name, kEntry, false, true));
}

// ---- The tables ----

constexpr char kZoom[] = "Zoom";
constexpr char kAutoSS[] = "AutoSS";
constexpr char kShowGrid[] = "ShowGrid";
constexpr char kGridTransparency[] = "GridTransparency";
constexpr char kTransparency[] = "Transparency";
constexpr char kWindowsKey[] = "Windows-Key";
constexpr char kShout[] = "Shout";
constexpr char kWhisper[] = "Whisper";
constexpr char kGlares[] = "Glares";
constexpr char kStars[] = "Stars";
constexpr char kShadows[] = "Shadows";
constexpr char kColors[] = "Colors";
constexpr char kTrees[] = "Trees";
constexpr char kSteeps[] = "Steeps";
constexpr char kAfks[] = "Afks";
constexpr char kRedSteeps[] = "RedSteeps";
constexpr char kCandySize[] = "CandySize";
constexpr char kLowSprites[] = "LowSprites";
constexpr char kStaggerDmg[] = "StaggerDmg";
constexpr char kRoofs[] = "Roofs";
constexpr char kTransBag[] = "TransBag";
constexpr char kBarraNpc[] = "BarraNpc";
constexpr char kShowShin[] = "ShowShin";
constexpr char kModernMouse[] = "ModernMouse";
constexpr char kOldCamera[] = "OldCamera";
constexpr char kNetGraph[] = "NetGraph";
constexpr char kQuestHelper[] = "QuestHelper";

// One option of page 1: its labels (the second copy one pixel right), its value box and value
// column, the click area (edges included) and what the click does.
struct Page1Row {
    // Places the label, box and value; the click area carries its own top and bottom. Every
    // coordinate in the row is an offset from the menu's corner.
    int y;
    const char* label;
    int labelX;
    const char* secondLabel;  // null: the label again
    int boxFrame, boxX;
    int valueLeft, valueRight;
    // The right edge moves further right by BoxShift when the label is too long for its room; the
    // left edge stays.
    int left, top, right, bottom;
    Shown (*shown)(const CGame&);
    void (*click)(CGame&);
};

// A switch of the "Detail Setting" block, left or right column.
constexpr Page1Row LeftSwitch(int y, const char* label, Shown (*shown)(const CGame&),
                              void (*click)(CGame&)) {
    // The click area begins one pixel right of the label's start and ends with the value column: a
    // row at 290 takes clicks from 35 to 139 across and 290 to 305 down.
    return {y, label, 34, nullptr, kNarrowBox, 105, 105, 139, 35, y, 139, y + 15, shown, click};
}
constexpr Page1Row RightSwitch(int y, const char* label, Shown (*shown)(const CGame&),
                               void (*click)(CGame&)) {
    // The same layout 120 pixels further right for the label and click area, with the box at 220.
    return {y, label, 154, nullptr, kNarrowBox, 220, 220, 255, 155, y, 254, y + 15, shown, click};
}

// The gap between 100 and 160 holds the two volume rows, which are drawn and clicked separately,
// and the gap after 240 holds a rule and the "Detail Setting" title. Where a shifted area reaches
// into its neighbour, the earlier entry takes the click.
constexpr Page1Row kPage1Rows[] = {
    {100, "Mapa", 34, nullptr, kNarrowBox, 67, 67, 101, 34, 101, 101, 115, GuideMapShown,
     ToggleGuideMap},
    {100, "Zoom", 106, nullptr, kNarrowBox, 137, 137, 171, 106, 100, 171, 115, FlagShown<kZoom>,
     ToggleFlag<kZoom>},
    {100, "Auto SS", 175, nullptr, kNarrowBox, 221, 221, 255, 175, 100, 255, 115,
     FlagShown<kAutoSS>, ToggleFlag<kAutoSS>},
    {160, "General chat", 34, nullptr, kWideBox, 105, 105, 154, 34, 160, 154, 175,
     FlagShown<kShout>, ToggleShouts},
    {160, "Whisper", 159, nullptr, kWideBox, 206, 206, 255, 159, 160, 255, 175, FlagShown<kWhisper>,
     ToggleWhispers},
    {180, "Icon Bar Type", 34, nullptr, kWideBox, 110, 110, 159, 34, 180, 159, 195, BarTypeShown,
     CycleBarType},
    {180, "Show Grid", 164, nullptr, kNarrowBox, 220, 220, 254, 165, 180, 254, 195, GridShown,
     ToggleFlag<kShowGrid>},
    {200, "Grid Color", 34, nullptr, kWideBox, 90, 90, 139, 34, 200, 139, 215, GridColourShown,
     CycleGridColour},
    {200, "Grid Transp.", 154, nullptr, kNarrowBox, 220, 220, 254, 154, 200, 254, 215,
     FlagShown<kGridTransparency>, ToggleGridTransparency},
    {220, "Transp. Box", 34, nullptr, kNarrowBox, 100, 100, 134, 34, 220, 134, 235,
     FlagShown<kTransparency>, ToggleFlag<kTransparency>},
    {220, "Detail Level", 139, nullptr, kWideBox, 206, 206, 255, 140, 220, 255, 235, DetailShown,
     CycleDetail},
    {240, "Item Ground", 34, nullptr, kWideBox, 100, 100, 149, 35, 240, 149, 255, GroundItemShown,
     SwapGroundItems},
    {240, "Win Key", 164, "Win Key.", kNarrowBox, 220, 220, 254, 154, 240, 254, 255,
     FlagShown<kWindowsKey>, ToggleFlag<kWindowsKey>},
    LeftSwitch(290, "Show Glares", FlagShown<kGlares>, ToggleDetailFlag<kGlares>),
    RightSwitch(290, "Show Stars", FlagShown<kStars>, ToggleDetailFlag<kStars>),
    LeftSwitch(310, "Show Shadows", FlagShown<kShadows>, ToggleDetailFlag<kShadows>),
    RightSwitch(310, "Show Colors", FlagShown<kColors>, ToggleDetailFlag<kColors>),
    LeftSwitch(330, "Show Trees", TreesShown, ToggleDetailFlag<kTrees>),
    RightSwitch(330, "Show Steeps", FlagShown<kSteeps>, ToggleDetailFlag<kSteeps>),
    LeftSwitch(350, "Show Afks", FlagShown<kAfks>, ToggleDetailFlag<kAfks>),
    RightSwitch(350, "Items Boxs", ItemBoxesShown, ToggleItemBoxes),
};

// One option of page 2: the label, its texts, the settings-file key and, for the options whose
// archives the file's table does not switch, the click's own action.
struct Page2Row {
    int y;
    const char* label;
    // Shown for any non-zero value; offText is shown for zero.
    const char* onText;
    const char* offText;
    // Also read for display when the row has its own click function, so that function must change
    // this same key.
    const char* key;
    void (*click)(CGame&);  // null: the option is flipped (switching its archives)
};

// Rows stand 20 pixels apart and each takes clicks over 15, so a new row needs a free step of 20
// to keep the areas apart.
constexpr Page2Row kPage2Rows[] = {
    {120, "Red Steps", "On", "Off", kRedSteeps, nullptr},
    {140, "Candy Size", "Big", "Small", kCandySize, nullptr},
    {160, "Magics Low Fps", "On", "Off", kLowSprites, nullptr},
    {180, "Stagger Dmg", "On", "Off", kStaggerDmg, nullptr},
    {200, "Roofs", "On", "Off", kRoofs, nullptr},
    {220, "Character Shines", "On", "Off", kTransBag, ToggleShines},
    {240, "Npc Healt Bar", "On", "Off", kBarraNpc, nullptr},
    {260, "Show Shinning", "On", "Off", kShowShin, nullptr},
    {280, "Modern Mouse Movement", "On", "Off", kModernMouse, nullptr},
    {300, "Old Camera", "On", "Off", kOldCamera, nullptr},
    {320, "Ping / Fps / Time", "On", "Off", kNetGraph, nullptr},
    {340, "Quest Helper", "On", "Off", kQuestHelper, nullptr},
};

// ---- Shared elements ----

const CDialogBox& Menu(const CGame& game) {
    return game.dialogs[DLG_SIDE_MENU];
}

// Drawing the text twice, one pixel apart, thickens it. A different second text leaves its extra
// characters single, as with the full stop of "Win Key.".
void Label(CGame& game, int x, int y, const char* text, const char* second = nullptr) {
    game.DrawText(x, y, text, RGB(kLabelR, kLabelG, kLabelB));
    game.DrawText(x + 1, y, second != nullptr ? second : text, RGB(kLabelR, kLabelG, kLabelB));
}

// Unpacks the colour for the overload that takes three components, the first from the lowest byte:
// 0x0000FF becomes 255, 0, 0.
void Value(CGame& game, int left, int right, int y, const Shown& shown) {
    const uint32_t c = shown.colour;
    game.DrawCenteredText(left, right, y, shown.text, static_cast<int>(c & 0xFF),
                          static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// How far a row's value box, its value and the right end of its click area move right so that
// the label (its second copy a pixel further) ends a pixel before the box: 0 where the label
// fits the room its place leaves.
int BoxShift(const CGame& game, const Page1Row& row) {
    const platform::Font* const font = game.display.font;
    if (font == nullptr) return 0;
    // The second copy is taken as the widest when there is one, so a second label should not be
    // shorter than the first.
    const char* const widest = row.secondLabel != nullptr ? row.secondLabel : row.label;
    const int labelEnd = row.labelX + 1 + font->Measure(widest).width;
    // For "Zoom", at 106 with its box at 137, a width of 30 ends at 137 and gives a shift of 1; a
    // width of 29 gives 0. Drawing and clicking both call this, which keeps the area in step with
    // the box.
    return std::max(0, labelEnd + 1 - row.boxX);
}

void ValueBox(CGame& game, int x, int y, int frame, bool averaged) {
    // Exactly one of the last two arguments is 1, so a box is drawn in one mode or the other.
    game.DrawInterfaceSprite(kBoxSprite, x, y, frame, averaged ? 0 : 1, averaged ? 1 : 0);
}

// The white copy comes second and one pixel lower right, so it lies on top and the first copy
// shows as its edge.
void SpacedTitle(CGame& game, int x, int y, const char* text) {
    game.DrawSpacedBitmapText(x, y, text, kUntinted);
    game.DrawSpacedBitmapText(x + 1, y + 1, text, kWhite);
}

void Rule(CGame& game, int x, int y) {
    game.DrawText(x + 26, y, "_________________________________", kWhite);
}

// The edges themselves do not count: Save, from 35 to 109, takes 36 to 108. DrawCommon and
// ClickCommon use the same bounds, so a button lights up exactly where it takes a click.
bool Strictly(int mx, int my, int left, int top, int right, int bottom) {
    return mx > left && mx < right && my > top && my < bottom;
}

// Title, page button, Save and Close, shared by both pages.
void DrawCommon(CGame& game, int mx, int my, const char* title, const char* pageButton,
                bool averaged) {
    const int x = Menu(game).x;
    const int y = Menu(game).y;
    SpacedTitle(game, x + 34, y + 74, title);
    ValueBox(game, x + 221, y + 78, kNarrowBox, averaged);
    game.DrawCenteredText(x + 221, x + 255, y + 78, pageButton, kWhite);
    const bool overSave = Strictly(mx, my, x + 35, y + 378, x + 109, y + 398);
    game.DrawInterfaceSprite(kSaveSprite, x + 35, y + 378, ButtonFrame(BUTTONS_SAVE, overSave), 0,
                             0);
    const bool overClose = Strictly(mx, my, x + 175, y + 378, x + 249, y + 398);
    game.DrawInterfaceSprite(kCloseSprite, x + 175, y + 378, ButtonFrame(BUTTON_CANCEL, overClose),
                             0, 0);
}

// The page button, Save and Close; true when the click was taken by one of them.
bool ClickCommon(CGame& game, int mx, int my) {
    const int x = Menu(game).x;
    const int y = Menu(game).y;
    if (InsideBox(mx, my, x + 221, y + 78, x + 255, y + 92)) {
        game.settingsFirstPage = game.settingsFirstPage != 0 ? 0 : 1;
        return true;
    }
    if (Strictly(mx, my, x + 35, y + 378, x + 109, y + 398)) {
        // Saving must come before loading, or the load could bring back the values from before the
        // changes.
        game.SaveSettings();
        game.AddEventLine("Settings Saved", 0, 1);
        game.LoadSettings();
        return true;
    }
    if (Strictly(mx, my, x + 175, y + 378, x + 249, y + 398)) {
        // Unlike Save, this loads without saving first, so Close itself writes nothing.
        game.LoadSettings();
        game.CloseDialogBox(DLG_SIDE_MENU);
        return true;
    }
    // The page goes on to test its own rows only after this answer.
    return false;
}

// The sound (row 0) or music (row 1) slider row of page 1.
void DrawVolumeRow(CGame& game, int x, int y, int row) {
    const int dy = 20 * row;
    const int32_t volume = row == 0 ? game.soundVolume : game.musicVolume;
    const int32_t on = row == 0 ? game.soundOn : game.musicOn;
    const bool averaged = game.transparentDialogs != 0;
    Label(game, x + (row == 0 ? 33 : 34), y + 120 + dy, row == 0 ? "Sound" : "Music");
    ValueBox(game, x + 184, y + 122 + dy, kNarrowBox, averaged);
    char number[16];
    std::snprintf(number, sizeof number, "%d", volume);
    game.DrawCenteredText(x + 184, x + 218, y + 122 + dy, number, kWhite);
    game.DrawInterfaceSprite(kBoxSprite, x + 71, y + 127 + dy, kTrackFrame, 1, 0);
    // One pixel per volume step, so a volume of 50 puts the thumb at 121. DragSliders reads the
    // same scale from 77, which keeps the thumb's position six pixels left of the pointer.
    game.DrawInterfaceSprite(kSliderSprite, x + 71 + volume, y + 127 + dy, kThumbFrame, 0, 0);
    ValueBox(game, x + 221, y + 122 + dy, kNarrowBox, averaged);
    // One flag covers both rows; only the on/off text gives way to "disabled", while the number
    // and slider are still drawn.
    if (game.soundAvailable != 0) {
        Value(game, x + 221, x + 255, y + 122 + dy, OnOff(on));
    } else {
        game.DrawText(x + 221, y + 122 + dy, "disabled", kDimGrey);
    }
}

// The sliders follow the held button over their track.
void DragSliders(CGame& game, int mx, int my, int leftButton) {
    const CDialogBox& box = game.dialogs[DLG_SIDE_MENU];
    const bool topmost = game.TopmostDialog() == DLG_SIDE_MENU;
    // Releasing the button or having another dialog on top ends the drag, so a press meant for a
    // window above does not move the sliders.
    if (leftButton == 0 || !topmost) {
        EndSideMenuDrag(game);
        return;
    }
    const int x = box.x;
    const int y = box.y;
    // Outside this span the volume keeps its last value, though the drag is not ended.
    if (mx < x + 66 || mx > x + 178) return;
    // The span is wider than the scale, so both ends are easy to reach: 66 to 77 give 0, and 177
    // and 178 give 100. In between, 127 gives 50.
    const int32_t value = std::clamp(mx - x - 77, 0, 100);
    if (my >= y + 122 && my <= y + 136) SetSettingOption(game, "SoundLevel", value);
    // Music has its own call where sound is set through its key. The two height bands do not meet,
    // so one drag step changes at most one volume.
    if (my >= y + 142 && my <= y + 156) SetMusicVolumeLive(game, value);
}

}  // namespace

void DrawSettingsPage1(CGame& game, int mouseX, int mouseY, int leftButton) {
    const int x = Menu(game).x;
    const int y = Menu(game).y;
    const bool averaged = game.transparentDialogs != 0;
    DrawCommon(game, mouseX, mouseY, "Settings - Page 1", ">>", averaged);
    for (const Page1Row& row : kPage1Rows) {
        Label(game, x + row.labelX, y + row.y, row.label, row.secondLabel);
        // Worked out for each row on every draw, since it depends on the current font. The label
        // stays put; only the box and value move.
        const int shift = BoxShift(game, row);
        ValueBox(game, x + row.boxX + shift, y + row.y, row.boxFrame, averaged);
        Value(game, x + row.valueLeft + shift, x + row.valueRight + shift, y + row.y,
              row.shown(game));
    }
    DrawVolumeRow(game, x, y, 0);
    DrawVolumeRow(game, x, y, 1);
    Rule(game, x, y + 250);
    Rule(game, x, y + 360);
    SpacedTitle(game, x + 34, y + 269, "Detail Setting");
    // Comes after the drawing, so a dragged volume appears in the number and thumb at the next
    // draw.
    DragSliders(game, mouseX, mouseY, leftButton);
}

void ClickSettingsPage1(CGame& game, int mouseX, int mouseY) {
    if (ClickCommon(game, mouseX, mouseY)) return;
    const int x = Menu(game).x;
    const int y = Menu(game).y;
    for (const Page1Row& row : kPage1Rows) {
        // Only the right edge gets the shift, so the label remains part of the click area.
        const int right = row.right + BoxShift(game, row);
        if (InsideBox(mouseX, mouseY, x + row.left, y + row.top, x + right, y + row.bottom)) {
            row.click(game);
            return;
        }
    }
    // These two boxes are not table rows and get no shift, as DrawVolumeRow draws them at fixed
    // places. Their bands, 122 to 137 and 142 to 157, do not overlap.
    if (InsideBox(mouseX, mouseY, x + 221, y + 122, x + 255, y + 137)) ToggleSoundOption(game);
    if (InsideBox(mouseX, mouseY, x + 221, y + 142, x + 255, y + 157)) ToggleMusicOption(game);
}

void DrawSettingsPage2(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_SIDE_MENU];
    const int x = box.x;
    const int y = box.y;
    // This page passes true for the box mode, whereas page 1 follows transparentDialogs.
    DrawCommon(game, mouseX, mouseY, "Settings - Page 2", "<<", true);
    for (const Page2Row& row : kPage2Rows) {
        game.DrawText(x + 40, y + row.y, row.label, RGB(kLabelR, kLabelG, kLabelB));
        ValueBox(game, x + 207, y + row.y, kNarrowBox, true);
        const bool on = GetSettingOption(game, row.key) != 0;
        Value(game, x + 207, x + 241, y + row.y,
              on ? Shown{row.onText, kWhite} : Shown{row.offText, kGrey});
    }
    Rule(game, x, y + 95);
    Rule(game, x, y + 360);
    // There are no sliders here, so a drag begun on page 1 is ended once this page is drawn.
    EndSideMenuDrag(game);
}

void ClickSettingsPage2(CGame& game, int mouseX, int mouseY) {
    if (ClickCommon(game, mouseX, mouseY)) return;
    const int x = Menu(game).x;
    const int y = Menu(game).y;
    for (const Page2Row& row : kPage2Rows) {
        // The area starts ten pixels left of the box and leaves most of the label out, unlike page
        // 1. The row at 120 takes 120 to 135 and the next starts at 140, so a click between rows
        // changes nothing.
        if (!InsideBox(mouseX, mouseY, x + 197, y + row.y, x + 241, y + row.y + 15)) continue;
        // A row's own action replaces the flip. It has to flip the key itself, as ToggleShines
        // does; flipping here as well would undo it.
        if (row.click != nullptr) {
            row.click(game);
        } else {
            Flip(game, row.key);
        }
        return;
    }
}
