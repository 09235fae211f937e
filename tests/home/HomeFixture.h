// A home scene on a started core against the test server: rows, frames, sync replies built from fields.
#pragma once

#include "core/HomeEntry.h"
#include "core/LoginFixture.h"
#include "core/Slots.h"
#include "home/QbMyHome.h"
#include "model/GlobalArrays.h"
#include "model/ModelFixture.h"
#include "model/QbFuncFormulas.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "support/ExchangeFaults.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hometest {

// A city record text: 40 "_" fields, id first, level (ct_p10) and name given.
inline std::string cityText(int id, int level = 1, const std::string& name = "Town")
{
    std::vector<std::string> fields(40, "1");
    fields[0] = std::to_string(id);
    fields[1] = fields[2] = fields[3] = name + std::to_string(id);
    fields[17] = std::to_string(level);
    return modeltest::joined(fields, '_');
}

inline std::string cityList(int count)
{
    std::vector<std::string> cities;
    for (int i = 1; i <= count; ++i)
        cities.push_back(cityText(i, 1 + i % 3));
    return modeltest::joined(cities, '#');
}

inline std::string oreList(int count)
{
    std::vector<std::string> ores;
    for (int i = 1; i <= count; ++i)
        ores.push_back(std::to_string(i) + "_Ore" + std::to_string(i) + "_c_p_1_2_0");
    return modeltest::joined(ores, '#');
}

// A node with the tag, as a screen or popup hands to its callback.
inline platform::RefPtr<platform::Node> tagged(int tag)
{
    platform::RefPtr<platform::Node> node(platform::Node::create());
    node->setTag(tag);
    return node;
}

} // namespace hometest

class HomeFixture : public LoginFixture {
protected:
    static constexpr const char* kSyncPath = "/qb/sync.php";
    static constexpr const char* kRolePath = "/qb/role.php";
    static constexpr const char* kCityPath = "/qb/city.php";

    void SetUp() override
    {
        LoginFixture::SetUp();
        const std::pair<int, const char*> rows[] = { { 81, "OK" }, { 107, "[tip]" }, { 108, "[low]" },
            { 152, "login gone" }, { 224, "no answer" }, { 254, "sync 9133" }, { 255, "sync 9134" },
            { 256, "sync other" }, { 470, "syncing" }, { 477, "loading" }, { 512, "sync unanswered" },
            { 513, "no roles" }, { 685, "not kept" }, { 1017, "Foot^bar" }, { 1019, "Menu" },
            { 1020, "Hide^menu" }, { 1218, "blocked" }, { 1226, "wait for the list" }, { 1254, "Army %s" },
            { 1275, "login again" }, { 471, "/qb/sync.php.bak" }, { 1193, "/qb/role.php.bak" },
            { 933, "/qb/city.php.bak" }, { 509, "/qb/msg.php.bak" }, { 262, "/qb/wrong.php.bak" } };
        for (const auto& [row, text] : rows)
            setRow(row, text);
    }

    void TearDown() override
    {
        platform::Director::getInstance()->reset();
        LoginFixture::TearDown();
    }

    // Starts the core with the popup frames and the stored account.
    void startCore()
    {
        startWithFrames({ { "popbackbig.png", 500, 300 }, { "popback.png", 400, 240 },
            { "btn_guajian_66_86.png", 66, 86 }, { "btn_guajian_p_66_86.png", 66, 86 },
            { "btn_jiaowen_64_32.png", 64, 32 }, { "btn_jiaowen_p_64_32.png", 64, 32 },
            { "menubtn_48n.png", 48, 48 }, { "btn_foot.png", 40, 30 }, { "lubiao.png", 60, 40 } });
        shQbEvn.setStringForKey("ARMY_EMAIL", "me@x.example");
        shQbEvn.setStringForKey("ARMY_PASS", "Ab1z");
        shQbEvn.setStringForKey("ARMY_NAME", "Reds");
        QbFunc::setGString(StringSlot::AccountId, "ID42");
    }

    // Runs a new home scene; its layer, or null.
    QbMyHome* enterHome()
    {
        platform::Director::getInstance()->runWithScene(QbMyHome::scene());
        platform::TestDriver::stepFrames(1);
        return home();
    }

    static QbMyHome* home() { return partOf<QbMyHome>(platform::Director::getInstance()->getRunningScene()); }

    // The node's first child of the type: the scene's head bar, side bar, foot bar or effect, a button's
    // caption.
    template <class T> static T* partOf(const platform::Node* node)
    {
        if (!node)
            return nullptr;
        for (platform::Node* child : node->getChildren())
            if (auto* part = dynamic_cast<T*>(child))
                return part;
        return nullptr;
    }

    // A success reply of the army sync with `count` fields; fields by index override the defaults.
    static std::string syncReply(
        std::size_t count, const std::vector<std::pair<std::size_t, std::string>>& fields = {})
    {
        std::vector<std::string> reply(count, "");
        reply[0] = "0";
        if (count > 2)
            for (std::size_t i = 2; i <= 8 && i < count; ++i)
                reply[i] = std::to_string(100 + i);
        if (count > 9)
            reply[9] = "Hello-there";
        if (count > 16)
            reply[16] = modeltest::roleText({ { "m_nFightFlag", 1 }, { "m_nLevel", 3 } });
        for (const auto& [i, text] : fields)
            if (i < count)
                reply[i] = text;
        // An empty last field would be dropped by the splitter and shorten the reply.
        if (reply.back().empty())
            reply.back() = "e";
        return modeltest::joined(reply, '^');
    }

    // An exchange of the home scene for the fault tables: each run first does its own preparation,
    // then hands relogin and resync to the recorder; the popup over the scene is what it shows.
    qbtest::ExchangeUnderTest homeExchange(const std::string& path, std::function<void()> prepare = {})
    {
        qbtest::ExchangeUnderTest exchange;
        exchange.path = path;
        exchange.prepare = [this, prepare = std::move(prepare)] {
            if (prepare)
                prepare();
            QbFunc::setHomeNotice(&m_notice);
        };
        exchange.shown = [] { return shownPopupText(); };
        exchange.relogins = [this] { return m_notice.relogin; };
        exchange.resyncs = [this] { return m_notice.sync; };
        return exchange;
    }

    // The colours of the laid-out text of the popup over the scene: the rich text's labels, or
    // the content label; empty when there is no popup or no text.
    static std::vector<std::string> shownTextColours()
    {
        PopMsgLayer* popup = popupIn(home());
        std::vector<std::string> colours;
        const auto add = [&colours](const platform::Label& label) {
            const platform::Color3B c = label.getColor();
            colours.push_back(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
        };
        if (!popup)
            return colours;
        if (popup->getRichText()) {
            for (platform::Node* piece : popup->getRichText()->getChildren())
                if (auto* label = dynamic_cast<platform::Label*>(piece))
                    add(*label);
        } else if (popup->getLabelContentText() && !popup->getLabelContentText()->getString().empty()) {
            add(*popup->getLabelContentText());
        }
        return colours;
    }

    // The text of the popup over the home scene, "" when none.
    static std::string shownPopupText()
    {
        PopMsgLayer* popup = popupIn(home());
        if (!popup)
            return {};
        return popup->getMsgList().empty() ? std::string() : popup->getMsgList().front()->getRawText();
    }
};
