// The item notifications: received items stacking, placed and limited by the bag, the lines of
// giving, dropping and using, releases, upgrades, checked slots and short bodies.
#include "net/notify_fixture.h"
#include "ui/ui.h"
#include "ui_town/dlg_item_upgrade.h"

namespace notify_test {
namespace {

// The record of an obtained (or purchased) item from offset 6.
MessageBytes ItemRecord(const char* name, int32_t count, uint8_t kind, bool purchased = false,
                        int8_t currency = 0) {
    // The fields follow one another without padding, so their order and widths are the wire layout
    // that the dispatcher reads; widening one would shift every field after it.
    MessageBytes b;
    b.U8(0)
        .Text(name, 20)
        .U32(static_cast<uint32_t>(count))
        .U8(kind)
        .U8(0)
        .U8(static_cast<uint8_t>(currency));
    // The 300 and the closing 3 are the values that the new-item test reads back as endurance and
    // colour.
    b.U16(1).U8(0).U16(300).U16(100).U16(6).U16(2).U8(3);
    // A purchase ends in a 32-bit price, the 50 of the purchase lines, where an obtained item ends
    // in seven more bytes (2 + 4 + 1).
    if (purchased) return b.U32(50);
    return b.U16(0).U32(0).U8(0);
}

using NotifyItemsTest = NotifyFixture;

// Kinds 5 and 6 are both run because each must stack: 10 arrows in slot 3 and 5 received make 15
// in the same CItem, with no position message since no new place was taken.
TEST_F(NotifyItemsTest, StackableItemsJoinTheirStackAndSendNothing) {
    for (const uint8_t kind : {5, 6}) {
        SCOPED_TRACE(int{kind});
        CItem& arrows = PutItem(3, "Arrow", kind, 10);
        // The slot is held before the notice, so the zero in bagItemLocked afterwards shows that
        // joining a stack leaves no hold behind.
        HoldBagItem(*game, 3, kHeldByRequest);
        Notify(NOTIFY_ITEM_OBTAINED, ItemRecord("Arrow", 5, kind));
        EXPECT_EQ(arrows.count, 15);
        EXPECT_EQ(game->bagItemLocked[3], 0);
        // Slot 0 is the first free one, where a separate item would have landed.
        EXPECT_EQ(game->bagItems[0], nullptr);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(Lines(), std::vector<std::string>{"You got 5 Arrow."});
        EXPECT_EQ(Sounds(), std::vector<std::string>{"E20"});
        // PutItem takes a fresh bagOrder entry each time without looking for an older one of the
        // same slot, so the slot is emptied before the next kind.
        game->RemoveBagItem(3);
    }
}

TEST_F(NotifyItemsTest, ANewItemTakesTheFirstFreeSlotAndTellsTheServerItsPlace) {
    PutItem(0, "Sword");
    // A place other than 40, 30, where the arrows land, so that the second sword can be seen to
    // copy this one.
    game->bagItems[0]->bagX = 70;
    game->bagItems[0]->bagY = 80;
    Notify(NOTIFY_ITEM_OBTAINED, ItemRecord("Arrow", 5, 6));
    ASSERT_NE(game->bagItems[1], nullptr);
    const CItem& arrows = *game->bagItems[1];
    EXPECT_STREQ(arrows.name, "Arrow");
    EXPECT_EQ(arrows.count, 5);
    EXPECT_EQ(arrows.bagX, 40);
    EXPECT_EQ(arrows.bagY, 30);
    EXPECT_EQ(arrows.endurance, 300);
    EXPECT_EQ(arrows.colour, 3);
    // The drawing order is a list of slot numbers: entry 0 names the first sword's slot, and the
    // new arrows in slot 1 are appended as entry 1.
    EXPECT_EQ(game->bagOrder[1], 1);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, MSG_ITEM_POSITION);
    // A second sword goes beside the first.
    Notify(NOTIFY_ITEM_OBTAINED, ItemRecord("Sword", 1, 1));
    // Kind 1 does not stack, so the sword takes slot 2 as an item of its own, at exactly the
    // coordinates 70, 80 of the sword in slot 0.
    ASSERT_NE(game->bagItems[2], nullptr);
    EXPECT_EQ(game->bagItems[2]->bagX, 70);
    EXPECT_EQ(game->bagItems[2]->bagY, 80);
    EXPECT_EQ(Lines(), std::vector<std::string>{"You got a Sword."});
}

TEST_F(NotifyItemsTest, AFullBagAnnouncesTheItemButTakesNothing) {
    // All 50 slots are filled with an item that does not stack and has another name, so the sword
    // can neither join a stack nor find a free slot.
    for (int slot = 0; slot < 50; ++slot) PutItem(slot, "Stone", 1);
    // Sent() returns what came since its last call; reading it here makes the later check speak of
    // the notice alone.
    Sent();
    Notify(NOTIFY_ITEM_OBTAINED, ItemRecord("Sword", 1, 1));
    EXPECT_EQ(Lines(), std::vector<std::string>{"You got a Sword."});
    EXPECT_TRUE(Sent().empty());
    for (const auto& item : game->bagItems) EXPECT_STREQ(item->name, "Stone");
}

TEST_F(NotifyItemsTest, APurchaseNamesItsCurrency) {
    struct Case {
        int8_t currency;
        const char* line;
    };
    // Currencies 0 and 2 have names of their own, while 9 comes out as Gold. The price of 50 is
    // the last field that ItemRecord writes for a purchase.
    for (const Case& c : {Case{0, "You bought a Apple with 50 Enemy Kills."},
                          Case{2, "You bought a Apple with 50 Coins."},
                          Case{9, "You bought a Apple with 50 Gold."}}) {
        Notify(NOTIFY_ITEM_PURCHASED, ItemRecord("Apple", 1, 7, true, c.currency));
        EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
        // An obtained item plays E20, but a purchase is silent.
        EXPECT_TRUE(Sounds().empty());
    }
}

TEST_F(NotifyItemsTest, GivingTellsOneItemOrACount) {
    PutItem(4, "Apple", 7, 1);
    // The body is the slot, the amount and the receiver. The amount in the message picks the
    // wording, not the item's own count, which is 1 here. The next notice still finds the Apple's
    // name in slot 4, so giving does not empty the slot by itself.
    Notify(NOTIFY_ITEM_GIVEN, MessageBytes().U16(4).U32(1).Text("Brisa", 20));
    EXPECT_EQ(Lines(), std::vector<std::string>{"You gave a Apple to Brisa."});
    Notify(NOTIFY_ITEM_GIVEN, MessageBytes().U16(4).U32(3).Text("Brisa", 20));
    EXPECT_EQ(Lines(), std::vector<std::string>{"You gave 3 Apple to Brisa."});
}

TEST_F(NotifyItemsTest, DroppingAWornItemReleasesItFirst) {
    CItem& helm = PutItem(2, "Helm");
    helm.equipPosition = 1;
    // Being worn is recorded twice, by slot and by position: the flag of slot 2 is set, and
    // position 1 names slot 2. The drop has to undo both.
    game->bagItemEquipped[2] = 1;
    game->equippedItems[1] = 2;
    game->hp = 30;
    Notify(NOTIFY_ITEM_DROPPED, MessageBytes().U16(2).U32(1));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Item Helm: equipment has been released.",
                                                 "You threw the Helm away on the ground."}));
    EXPECT_EQ(game->bagItems[2], nullptr);
    EXPECT_EQ(game->equippedItems[1], -1);
    // PutItem wrote slot 2 into the first order entry; 0xFF marks an entry as free, so the dropped
    // item has left the drawing order too.
    EXPECT_EQ(game->bagOrder[0], 0xFF);
}

TEST_F(NotifyItemsTest, UsingUpAnItemByItsKind) {
    struct Case {
        uint8_t kind;
        uint8_t used;
        const char* line;
        std::vector<std::string> sounds;
    };
    // The kind chooses the line and the sound. In the last case the used byte is 0: Lines() then
    // holds one line with empty text, which is not the same as no line at all.
    const Case cases[] = {
        {5, 1, "Item Arrow: exhausted.", {}},
        {3, 1, "You used Arrow.", {}},
        {7, 1, "You ate Arrow.", {"C19"}},
        {2, 1, "Item Arrow: was broken.", {"E10"}},
        {2, 0, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PutItem(6, "Arrow", c.kind);
        game->itemUseInProgress = 1;
        Notify(NOTIFY_ITEM_USED_UP, MessageBytes().U16(6).U8(c.used));
        EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(Sounds(), c.sounds);
        // Only a notice with used = 1 ends the use in progress. With 0 the item still leaves the
        // bag, but the flag stays at 1.
        EXPECT_EQ(game->itemUseInProgress, c.used == 1 ? 0 : 1);
        EXPECT_EQ(game->bagItems[6], nullptr);
    }
}

TEST_F(NotifyItemsTest, SlotsOutsideTheBagOrEmptyAreIgnored) {
    // The values cover a negative slot (0xFFFF on the wire), the first one past the 50 slots, one
    // too large for a byte (300 would be cut to 44, a valid slot), and 7, which is in range but
    // empty.
    for (const int16_t slot : {-1, 50, 300, 7}) {
        SCOPED_TRACE(slot);
        Notify(NOTIFY_ITEM_DROPPED, MessageBytes().U16(static_cast<uint16_t>(slot)).U32(1));
        Notify(NOTIFY_ITEM_COUNT, MessageBytes().U16(static_cast<uint16_t>(slot)).U32(9).U8(1));
        Notify(NOTIFY_ITEM_WORN_OUT, MessageBytes().U16(0).U16(static_cast<uint16_t>(slot)));
        Notify(NOTIFY_EQUIPMENT_RELEASED,
               MessageBytes().U16(static_cast<uint16_t>(slot)).U16(static_cast<uint16_t>(slot)));
        // The slot is 32 bits wide in this notice, so -1 is sent as 0xFFFFFFFF rather than 0xFFFF.
        Notify(NOTIFY_ITEM_ENDURANCE, MessageBytes().U32(static_cast<uint32_t>(slot)).U16(9));
        EXPECT_TRUE(Lines().empty());
    }
}

TEST_F(NotifyItemsTest, ABodyShorterThanItsFieldsChangesNothing) {
    CItem& apple = PutItem(1, "Apple", 7, 3);
    // The count would be at +8: the body stops inside it.
    Notify(NOTIFY_ITEM_COUNT, MessageBytes().U16(1).U16(9));
    EXPECT_EQ(apple.count, 3);
    // The same notice at full length, 2 + 4 + 1 bytes, does set the count, so it was the length
    // alone that stopped the first one.
    Notify(NOTIFY_ITEM_COUNT, MessageBytes().U16(1).U32(9).U8(0));
    EXPECT_EQ(apple.count, 9);
}

TEST_F(NotifyItemsTest, UpgradeAnswersMoveTheDialogOfTheUpgradeSent) {
    CItem& sword = PutItem(1, "Sword");
    // The upgrade answer is judged against this word: the same word coming back means nothing was
    // gained, a different one means success.
    sword.attribute = 0x10000000;
    sword.equipPosition = 8;
    // The normal page with the sword chosen, Upgrade, and the animation's five seconds.
    const auto upgrade = [&] {
        // Each answer leaves the dialog on another page, so it is closed and opened again on page
        // 6 to give every run the same start.
        game->CloseDialogBox(DLG_ITEM_UPGRADE);
        game->OpenDialogBox(DLG_ITEM_UPGRADE, 6, 0, 0, nullptr);
        const CDialogBox& box = game->dialogs[DLG_ITEM_UPGRADE];
        // Slot 1, the sword's, is set as the drag source because the drop handler is called
        // directly, without any mouse movement before it.
        game->dragSource = 1;
        DlgItemUpgradeDrop(*game);
        client.host().fakeClock().Set(10000);
        DlgItemUpgradeClick(*game, box.x + 60, box.y + 300);
        // From 10000 to 16000 is six seconds, past the animation's five, so one draw is enough to
        // get the request out.
        client.host().fakeClock().Set(16000);
        DlgItemUpgradeDraw(*game, 0, 0);
        // Besides checking for one request, this takes it out of the queue for the next run. A
        // failure here leaves only the lambda, not the test.
        ASSERT_EQ(Sent().size(), 1u);
        Sounds();
    };
    // No upgrade sent: the refusal is silent and turns no page.
    Notify(NOTIFY_UPGRADE_REFUSED, MessageBytes().U16(2));
    // The first refusal came with the dialog never opened; this one comes with it open on page 6
    // but Upgrade not clicked. An open dialog alone must not count as waiting.
    game->OpenDialogBox(DLG_ITEM_UPGRADE, 6, 0, 0, nullptr);
    Notify(NOTIFY_UPGRADE_REFUSED, MessageBytes().U16(2));
    EXPECT_EQ(game->dialogs[DLG_ITEM_UPGRADE].mode, 6);
    EXPECT_TRUE(Sounds().empty());
    upgrade();
    Notify(NOTIFY_UPGRADE_REFUSED, MessageBytes().U16(2));
    EXPECT_EQ(game->dialogs[DLG_ITEM_UPGRADE].mode, 9);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"E24"});
    // The close ends the upgrade's wait: its late refusal is silent.
    upgrade();
    game->CloseDialogBox(DLG_ITEM_UPGRADE);
    Notify(NOTIFY_UPGRADE_REFUSED, MessageBytes().U16(2));
    EXPECT_TRUE(Sounds().empty());
    // The same attribute word: nothing gained.
    upgrade();
    Notify(NOTIFY_ITEM_UPGRADED, MessageBytes().U16(1).U32(0x10000000).U32(0).U32(0));
    EXPECT_EQ(game->dialogs[DLG_ITEM_UPGRADE].mode, 4);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"E24"});
    upgrade();
    // After the slot come the attribute, the endurance and the quality. 70000 does not fit in 16
    // bits and leaves 4464, which is below 32768 and so stays positive.
    Notify(NOTIFY_ITEM_UPGRADED, MessageBytes().U16(1).U32(0x20000000).U32(70000).U32(5));
    EXPECT_EQ(game->dialogs[DLG_ITEM_UPGRADE].mode, 3);
    EXPECT_EQ(sword.attribute, 0x20000000u);
    EXPECT_EQ(sword.endurance, 70000 - 65536);  // the low 16 bits, signed
    EXPECT_EQ(sword.craftQuality, 5);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"E23", "C21"}));
}

TEST_F(NotifyItemsTest, AChangeOfKindTakesTheNewLookAndNameAndKeepsPlaceCountAndWeight) {
    // At 19 characters the old name is far longer than "Axe". The check below compares the whole
    // 21-byte array, 3 letters and 18 zeros, so leftovers behind the terminator would show.
    CItem& item = PutItem(2, "LongSwordOfTheNorth", 1, 4);
    // The notice carries none of these five values, nor the count of 4. They are set to
    // recognisable numbers so that an item rebuilt from scratch would be noticed.
    item.bagX = 60;
    item.bagY = 20;
    item.weight = 1500;
    item.bonusValue = 3;
    item.equipPosition = 8;
    Notify(NOTIFY_ITEM_REPLACED, MessageBytes()
                                     .U16(2)
                                     .U8(7)     // kind
                                     .U16(800)  // endurance
                                     .U16(12)   // sprite
                                     .U16(3)    // frame
                                     .U8(5)     // colour
                                     .U16(20)   // quality
                                     .U32(0x00300000)
                                     .Text("Axe", 20));
    // Nothing of the longer former name is left behind the new one.
    EXPECT_EQ(std::string(item.name, sizeof item.name), std::string("Axe") + std::string(18, '\0'));
    EXPECT_EQ(item.kind, 7);
    EXPECT_EQ(item.endurance, 800);
    EXPECT_EQ(item.sprite, 12);
    EXPECT_EQ(item.spriteFrame, 3);
    EXPECT_EQ(item.colour, 5);
    EXPECT_EQ(item.craftQuality, 20);
    EXPECT_EQ(item.attribute, 0x00300000u);
    EXPECT_EQ(item.bagX, 60);
    EXPECT_EQ(item.bagY, 20);
    EXPECT_EQ(item.count, 4);
    EXPECT_EQ(item.weight, 1500);
    EXPECT_EQ(item.bonusValue, 3);
    EXPECT_EQ(item.equipPosition, 8);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"E23", "C21"}));
}

TEST_F(NotifyItemsTest, ADyeRefusedKeepsTheColour) {
    CItem& cape = PutItem(3, "Cape");
    cape.colour = 2;
    // 0xFFFF in the colour field is the refusal, not a colour: it must be tested before the value
    // is stored.
    Notify(NOTIFY_ITEM_DYED, MessageBytes().U16(3).U16(0xFFFF));
    EXPECT_EQ(Lines(), std::vector<std::string>{"Item Cape: can not be dyed."});
    EXPECT_EQ(cape.colour, 2);
    Notify(NOTIFY_ITEM_DYED, MessageBytes().U16(3).U16(9));
    EXPECT_EQ(Lines(), std::vector<std::string>{"You dyed Cape."});
    EXPECT_EQ(cape.colour, 9);
}

TEST_F(NotifyItemsTest, TakingOffAnAngelicPendantEndsItsBonus) {
    CItem& pendant = PutItem(5, "AngelicPandent(STR)");
    pendant.equipPosition = 11;
    // The position, the slot's flag and the bonus are set by hand to agree with one another, as
    // they do while the pendant is worn.
    game->equippedItems[11] = 5;
    game->bagItemEquipped[5] = 1;
    game->bonusStr = 4;
    // The position comes first and the slot second, the reverse of what the drop notice might
    // suggest, which starts with the slot.
    Notify(NOTIFY_EQUIPMENT_RELEASED, MessageBytes().U16(11).U16(5));
    EXPECT_EQ(game->bonusStr, 0);
    EXPECT_EQ(game->equippedItems[11], -1);
    EXPECT_EQ(game->bagItemEquipped[5], 0);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"E29"});
}

// A worn stat pendant that an item notice takes off (dropped, used up, worn out, given away)
// gives its bonus no longer: the bonus holds only while the pendant is worn.
TEST_F(NotifyItemsTest, APendantTheServerTakesOffEndsItsBonus) {
    struct Case {
        const char* name;
        uint16_t code;
        MessageBytes body;
    };
    // All four bodies name slot 5, but in the worn-out notice it is the second field, after a 0.
    const Case cases[] = {
        {"dropped", NOTIFY_ITEM_DROPPED, MessageBytes().U16(5).U32(1)},
        {"used up", NOTIFY_ITEM_USED_UP, MessageBytes().U16(5).U8(1)},
        {"worn out", NOTIFY_ITEM_WORN_OUT, MessageBytes().U16(0).U16(5)},
        {"given to an NPC", NOTIFY_ITEM_GIVEN_TO_NPC,
         MessageBytes().U16(5).U32(1).Text("Gail", 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->hp = 30;
        PutItem(5, "AngelicPandent(STR)").equipPosition = 11;
        game->equippedItems[11] = 5;
        game->bagItemEquipped[5] = 1;
        game->bonusStr = 4;
        Notify(c.code, c.body);
        EXPECT_EQ(game->bonusStr, 0);
        EXPECT_EQ(game->equippedItems[11], -1);
        EXPECT_EQ(game->bagItemEquipped[5], 0);
        // Not every notice need empty the slot, so it is cleared here to let the next case start
        // with a fresh pendant and a single order entry.
        game->RemoveBagItem(5);
        Lines();
        Sounds();
    }
    // An old pendant still flagged worn, whose position a new one of the same stat holds now:
    // its notice leaves the new one's bonus.
    PutItem(5, "AngelicPandent(STR)").equipPosition = 11;
    PutItem(6, "AngelicPandent(STR)").equipPosition = 11;
    game->bagItemEquipped[5] = 1;
    game->bagItemEquipped[6] = 1;
    // Both slots are flagged as worn, but the position names only slot 6. That entry decides whose
    // bonus counts, so a notice about slot 5 must leave the 7 alone.
    game->equippedItems[11] = 6;
    game->bonusStr = 7;
    Notify(NOTIFY_ITEM_WORN_OUT, MessageBytes().U16(0).U16(5));
    EXPECT_EQ(game->bonusStr, 7);
    EXPECT_EQ(game->equippedItems[11], 6);
}

// The server releases an item whose position another item holds now (the new one was worn
// before the old one's release came): the position keeps the item worn there.
TEST_F(NotifyItemsTest, AReleaseEmptiesThePositionOnlyWhileItsItemHoldsIt) {
    struct Case {
        const char* name;
        uint16_t code;
        MessageBytes body;
    };
    const Case cases[] = {
        {"equipment released", NOTIFY_EQUIPMENT_RELEASED, MessageBytes().U16(8).U16(5)},
        {"worn out", NOTIFY_ITEM_WORN_OUT, MessageBytes().U16(0).U16(5)},
        {"dropped while still flagged worn", NOTIFY_ITEM_DROPPED, MessageBytes().U16(5).U32(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutItem(5, "OldSword").equipPosition = 8;
        PutItem(6, "NewSword").equipPosition = 8;
        game->bagItemEquipped[5] = 1;
        // Position 8 already points at the new sword in slot 6 while the old one in slot 5 keeps
        // its flag, the state between wearing the new item and the release of the old.
        game->equippedItems[8] = 6;
        game->bagItemEquipped[6] = 1;
        Notify(c.code, c.body);
        EXPECT_EQ(game->equippedItems[8], 6);
        EXPECT_EQ(game->bagItemEquipped[6], 1);
        // The old item still loses its own flag; only the shared position is spared.
        EXPECT_EQ(game->bagItemEquipped[5], 0);
        Lines();
        Sounds();
    }
    // The item that holds its position is released as before.
    PutItem(6, "NewSword").equipPosition = 8;
    // Position 8 and the flag of slot 6 still stand from the loop's last round, so here the
    // released slot and the position's holder are the same.
    Notify(NOTIFY_EQUIPMENT_RELEASED, MessageBytes().U16(8).U16(6));
    EXPECT_EQ(game->equippedItems[8], -1);
    EXPECT_EQ(game->bagItemEquipped[6], 0);
}

TEST_F(NotifyItemsTest, TheExchangeEndsWithBothConfirmationsCleared) {
    // The player's own confirmation is set directly and the partner's arrives by notice, so the
    // cancellation has two flags to clear.
    game->exchangeConfirmed = 1;
    Notify(NOTIFY_EXCHANGE_PARTNER_CONFIRMED);
    EXPECT_EQ(game->exchangePartnerConfirmed, 1);
    Notify(NOTIFY_EXCHANGE_CANCELLED);
    EXPECT_EQ(game->exchangeConfirmed, 0);
    EXPECT_EQ(game->exchangePartnerConfirmed, 0);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Item exchange has been cancelled!",
                                        "Maybe the other side has cancelled the exchange."}));
    Notify(NOTIFY_EXCHANGE_WARNING, MessageBytes().U8(0));
    // After a byte of 0 this reads -1, so code that uses it as an index has to expect a negative
    // value.
    EXPECT_EQ(game->exchangeWarning, -1);
}

}  // namespace
}  // namespace notify_test
