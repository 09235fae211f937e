// The shops' rows, paths, pictures and frames over the screens' fixture, with helpers to open and drive a
// shop.
#pragma once

#include "ScreensFixture.h"
#include "screens/QbInputNum.h"
#include "screens/ShopFrame.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// Prepares the data rows, pictures and frames that the shops use, starts the core and a scene, and
// drives one shop at a time through m_frame and m_tags. A test scripts the list reply first, then
// open() adds the shop, remembers its frame and waits, and pressCell() and buy() act on that
// frame. The callback set by open() collects the shop's closing tag in m_tags, so the waits accept
// either an enabled menu or a non-empty m_tags as the end of an exchange.
class ShopsFixture : public ScreensFixture {
protected:
    static constexpr const char* kKamiListPath = "/qb/kamilist.php";
    static constexpr const char* kBuyKamiPath = "/qb/buykami.php";
    static constexpr const char* kToolListPath = "/qb/toollist.php";
    static constexpr const char* kBuyToolsPath = "/qb/buytools.php";
    static constexpr const char* kEquListPath = "/qb/equlist.php";
    static constexpr const char* kBuyEquPath = "/qb/buyequ.php";
    static constexpr const char* kEquSyncPath = "/qb/equsync.php";
    static constexpr const char* kOreBuyPath = "/qb/orebuy.php";
    static constexpr const char* kMyOresPath = "/qb/myores.php";
    static constexpr const char* kDiaBuyPath = "/qb/diabuy.php";

    void SetUp() override
    {
        ScreensFixture::SetUp();
        for (const auto& [row, text] : kRows)
            setRow(row, text);
        // The path rows are stored with a ".bak" ending, while replies are scripted and requests
        // looked up under the bare constants.
        for (const auto& [row, path] :
            std::vector<std::pair<int, const char*>> { { 197, kKamiListPath }, { 198, kBuyKamiPath },
                { 617, kToolListPath }, { 623, kBuyToolsPath }, { 1028, kEquListPath }, { 1047, kBuyEquPath },
                { 199, kEquSyncPath }, { 1056, kOreBuyPath }, { 188, kMyOresPath }, { 667, kDiaBuyPath } })
            setRow(row, std::string(path) + ".bak");
        writePicture("mg113.png", 660, 400);
        writePicture("mg114.png", 400, 300);
        startScreens({ { "rolelongbtn.png", 120, 100 }, { "rolelongbtnp.png", 120, 100 },
            { "rolelongbtnd.png", 120, 100 }, { "pic1.png", 40, 40 }, { "ore1.png", 64, 64 },
            { "ore2.png", 16, 16 } });
        // Both start values differ from the balances in the scripted replies (listReply sends 40
        // by default), so a test can tell a stored balance from an untouched one.
        shQbEvn.setIntegerForKey("ARMY_P1", 1000);
        shQbEvn.setIntegerForKey("ARMY_P6", 50);
    }

    // Adds the screen to the scene, answering into m_tags, and waits until it is idle (or closed).
    template <class Shop> Shop* open(Shop* shop)
    {
        // A tag left by an earlier shop would end the wait below before this one has loaded.
        m_tags.clear();
        shop->setAlignX(1);
        shop->setAlignY(1);
        shop->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        m_scene->addChild(shop, 11);
        // This pointer does not keep the shop alive. A test that looks at a shop after it closed
        // holds a RefPtr to it.
        m_frame = &shop->frame();
        EXPECT_TRUE(waitUntil([&] { return !m_tags.empty() || m_frame->isMenuEnabled(); }));
        return shop;
    }

    // Taps cell i and waits for the quantity dialog; null when none opened.
    QbInputNum* pressCell(int i)
    {
        platform::TestDriver::tap(m_frame->cell(i)->getWorldCenter());
        settle();
        // The dialog is found by its type among the direct children of the frame's owner.
        for (platform::Node* child : m_frame->owner()->getChildren())
            if (auto* dialog = dynamic_cast<QbInputNum*>(child))
                return dialog;
        return nullptr;
    }

    // Buys n of cell i: the dialog's plus n - 1 times, OK, and the purchase reply; then waits
    // until the shop is idle again (or closed) unless told not to.
    void buy(int i, int n, const std::string& path, const std::string& replyText, bool waitIdle = true)
    {
        // Scripted before OK is pressed, so the answer is ready when the request arrives.
        m_server.reply(path, reply(replyText));
        QbInputNum* dialog = pressCell(i);
        ASSERT_NE(dialog, nullptr);
        // The dialog opens at 1, so n = 3 takes two presses; n = 0 presses nothing and buys 1 as
        // well.
        for (int k = 1; k < n; ++k)
            dialog->menuCallback(dialog->getPlusBtn());
        // Earlier purchases in the same test stay in the record, so only growth past this count
        // shows that the new request arrived.
        const std::size_t before = bodies(path).size();
        dialog->menuCallback(dialog->getMenu()->getChildByTag(QbInputNum::kTagOk));
        ASSERT_TRUE(waitUntil([&] { return bodies(path).size() > before; }));
        // A relogin code leaves the menu disabled and sends no tag, so without the last condition
        // the wait could not succeed for it.
        if (waitIdle) {
            ASSERT_TRUE(waitUntil(
                [&] { return !m_tags.empty() || m_frame->isMenuEnabled() || !m_notice.relogin.empty(); }));
        }
    }

    std::string message() const { return m_frame->messageLabel()->getString(); }
    std::string pageLabel() const { return m_frame->pages().label()->getString(); }
    std::string cellText(int i, int tag) const { return ShopFrame::cellText(m_frame->cell(i), tag); }

    // Null until open() or the test itself sets it; message(), pageLabel() and cellText() need it
    // set.
    ShopFrame* m_frame = nullptr;
    std::vector<int> m_tags;

private:
    // Written after the base fixture's rows, so 487 reads "Failed" here instead of "No reply.".
    static inline const std::vector<std::pair<int, std::string>> kRows = {
        { 51, "Cancel" },
        { 646, "Diamonds" },
        { 652, "set up" },
        { 654, "P1" },
        { 655, "P2" },
        { 656, "P3" },
        { 657, "P4" },
        { 658, "P5" },
        { 659, "P6" },
        { 664, "Ready" },
        { 665, "Store error" },
        { 666, "Consumed" },
        { 702, "No store" },
        { 1283, "Price" },
        { 163, "Reloading" },
        { 229, "Equipment" },
        { 230, "Items" },
        { 231, "Ores" },
        { 232, "Tools" },
        { 234, "My ores" },
        { 400, "%d/%d" },
        { 477, "Loading" },
        { 487, "Failed" },
        { 510, "Nothing chosen" },
        { 513, "Reload failed" },
        { 615, "Buy tools" },
        { 618, "%d gold" },
        { 625, "Bought %s x%d" },
        { 641, "Buy" },
        { 919, "Own %d" },
        { 999, "Ore for ore" },
        { 1029, "%d coins" },
        { 1048, "Got %s x%d" },
        { 1055, "Mined %s x%d" },
        { 1059, "Not sold" },
        { 1060, "%d ore" },
        { 1062, "Too little ore" },
        { 1213, "%d gems" },
        { 1217, "Items %s x%d" },
        { 1284, "Out of range" },
        { 1285, "Too little gold" },
        { 1287, "Too few gems" },
    };
};
