// Screens against the test server with the equipment list's rows, paths and a served equipment sync.
#pragma once

#include "EquipmentTexts.h"
#include "ScreensFixture.h"
#include "screens/QbMyEquList.h"

#include <string>
#include <vector>

// Prepares the text rows and server paths an equipment list needs, then opens the list either
// alone or with its sync already answered. openSynced registers the reply and calls openList,
// which attaches the configured list to the opener. Tags the list reports are collected in m_tags,
// and rowText reads what a row shows.
class EquListFixture : public ScreensFixture {
protected:
    static constexpr const char* kSyncPath = "/qb/equsync.php";
    static constexpr const char* kChangePath = "/qb/equchange.php";
    static constexpr const char* kLvupInfoPath = "/qb/elvin.php";
    static constexpr const char* kLvupPath = "/qb/equlvup.php";
    static constexpr const char* kMsgPath = "/qb/msg.php";

    void SetUp() override
    {
        ScreensFixture::SetUp();
        // The rows hold the paths with a .bak suffix, while replies are registered under the bare
        // path.
        setRow(199, std::string(kSyncPath) + ".bak");
        setRow(1082, std::string(kChangePath) + ".bak");
        setRow(1085, std::string(kLvupInfoPath) + ".bak");
        setRow(1086, std::string(kLvupPath) + ".bak");
        setRow(509, std::string(kMsgPath) + ".bak");
        setRow(102, "Lv%d");
        setRow(400, "%d/%d");
        setRow(508, "No message.");
        setRow(513, "Sync failed.");
        setRow(1077, "Worn by %s");
        setRow(1080, "Chosen");
        setRow(1081, "Not for you");
        setRow(1087, "Need %d exp; %s; gives %s");
        setRow(1088, "Too little exp (%d); %s; %s");
        setRow(1089, "Short of ore (%d); %s; %s");
        setRow(1090, "%s x%d");
        // Fills rows 1091 to 1100 with texts from "v0+%d" to "v9+%d", so a bonus shown under the
        // wrong row is easy to spot.
        for (int i = 0; i < 10; ++i)
            setRow(1091 + i, "v" + std::to_string(i) + "+%d");
    }

    // Types 1 and 2 of equipment type 7 (helmets): 1 for every kind, 2 only for kind 12.
    static std::string types()
    {
        // The third entry is a sword of equipment type 1, present so that a helmet slot has
        // something to leave out.
        return equtest::equType(1, 7, "0", "Cap") + "#" + equtest::equType(2, 7, "12", "Crown") + "#"
            + equtest::equType(3, 1, "0", "Sword");
    }

    static std::string syncReply(const std::string& items)
    {
        return reply("0^synced^" + types() + "^" + items + "^x");
    }

    // A list for role 31 (old id 12, skill kind 1) and the helmet slot holding equId, in the opener.
    QbMyEquList* openList(int equId)
    {
        QbMyEquList* list = QbMyEquList::create("mg110.png");
        list->setTag(QbMyEquList::kTag);
        list->setAlignX(1);
        list->setAlignY(1);
        list->setRoleID(31);
        list->setSlot({ 12, 1, 7, equId });
        // The callback writes into the fixture, so it must not run after the fixture is gone.
        list->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        m_opener->addChild(list, 13);
        m_list = list;
        return list;
    }

    // Opens the list and waits for its sync to be answered.
    QbMyEquList* openSynced(int equId, const std::string& items)
    {
        // The reply has to be in place before the list opens and asks for it.
        m_server.reply(kSyncPath, syncReply(items));
        QbMyEquList* list = openList(equId);
        // A timeout is recorded as a failure, but the list is still returned.
        EXPECT_TRUE(waitUntil([list] { return !list->isExchangeOut(); }));
        settle();
        return list;
    }

    static std::string rowText(QbMyEquList* list, int row, int label)
    {
        platform::MenuItemSprite* button = list->getRow(row);
        auto* text = button ? dynamic_cast<platform::Label*>(button->getChildByTag(label)) : nullptr;
        return text ? text->getString() : "<none>";
    }

    // Holds a reference, so a test can still inspect the list after it has left its parent.
    platform::RefPtr<QbMyEquList> m_list;
    std::vector<int> m_tags;
};
