// The home scene's area exchanges: figure list, city information, role message, wrong answer.
#include "core/HomeExchange.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/QbMyHome.h"
#include "home/SceneRoleReply.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

namespace {

constexpr ExchangeCommand kSceneRole { "qb_sh_scenerole", 1193, Closing::Closed, 5, 477, 512 };
constexpr ExchangeCommand kCityInfo { "enemyteamdatacity", 933, Closing::Closed, 5, 0, 513 };
constexpr ExchangeCommand kRoleMessage { "qb_sh_msg", 509, Closing::Open, 3, 0 };
constexpr ExchangeCommand kAnswerWrong { "enemyteamdatacity", 262, Closing::Closed, 2, 0 };

} // namespace

void QbMyHome::getHttpSceneRoleList(int area)
{
    setMenuEnabled(false);
    m_net_status = 0;
    m_scene_role_ready = false;
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(area)
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::getMaxLvInTeam(G_aRoleData))
        .add(QbFunc::G_nFmMode)
        .add(m_fee[0])
        .add(m_fee[1]);
    // The cost goes out with this request; the reply has none of its own to clear, so a cost
    // asked for while it is out stays pending.
    clearFee();
    // The reply places the figures of the area it was asked for, if that is still the one shown.
    HomeExchange::send(kSceneRole, body, this, [this, area](const ExchangeReply& reply) {
        if (!isOnScreen() || reply.handedToHome())
            return;
        if (area != m_now_scene) {
            if (m_scene_role_ready)
                p_hideInfo();
            return;
        }
        onSceneRoleListReply(reply);
    });
}

void QbMyHome::onSceneRoleListReply(const ExchangeReply& reply)
{
    if (reply.ok()) {
        const SceneRoleReply read = readSceneRoleReply(reply.fields);
        shQbEvn.setIntegerForKey("ARMY_P1", read.points1);
        resetHeader(0);
        shQbEvn.setIntegerForKey("ARMY_P2", read.points2);
        resetHeader(5);
        readNextForceScene(read.exits.c_str());
        G_aBossData.insert(G_aBossData.end(), read.bosses.begin(), read.bosses.end());
        p_hideInfo();
        // A failed army sync is showing its own popup, which ends the game: place no figures.
        if (m_sync_status < -10)
            return;
        m_scene_role_ready = true;
        setRolesWithNetData(m_now_scene);
        setMenuEnabled(true);
        return;
    }
    m_net_status = reply.result == ExchangeResult::Refused ? -1 : -2;
    p_hideInfo();
    showExchangePopup(true, reply.failureText(kSceneRole), &QbMyHome::popButtonCallbackGetSceneRoleList, 10);
}

void QbMyHome::popButtonCallbackGetSceneRoleList(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

void QbMyHome::getHttp68CityInfo(int)
{
    m_net_status = 0;
    ++m_send_count;
    const int city = m_city_no;
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(city)
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode)
        .add(m_fee[0])
        .add(m_fee[1]);
    // The reply's defence belongs to the city asked for: a reply that comes after the player
    // has gone on to another city leaves that city's defence alone.
    HomeExchange::send(kCityInfo, body, this, [this, city, sent = m_fee](const ExchangeReply& reply) {
        if (!isOnScreen() || reply.handedToHome())
            return;
        p_hideInfo();
        if (reply.ok()) {
            platform::RefPtr<QbBossData> defence = makeRecord<QbBossData>();
            const bool shown = m_now_scene == kAreaCount && m_city_no == city;
            if (shown && defence->createFromCityString(reply.text(2)) == 0)
                G_aBossDataCityDef.push_back(defence);
            shQbEvn.setIntegerForKey("ARMY_P1", reply.number(3));
            shQbEvn.setIntegerForKey("ARMY_P2", reply.number(4));
        } else {
            showExchangePopup(true, reply.failureText(kCityInfo),
                &QbMyHome::popButtonCallbackEnemyTeamDataCity, 10, kFailureTag);
        }
        clearFeeSent(sent);
    });
}

void QbMyHome::getHttpRole2Msg()
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(30)
        .add(QbFunc::getGInt(IntSlot::LittleHistoryShown))
        .add(std::to_string(QbFunc::getTotalExpFromKey()))
        .add(std::to_string(QbFunc::getMaxDiffExpFromKey()))
        .add(QbFunc::getGInt(IntSlot::Language));
    // A silent exchange: only a full success reply changes the text; every reply ends the
    // entry into the area, clearing the cost and giving the menus back.
    QbFunc::sendRequest(QbFunc::getUrlQB(kRoleMessage.pathRow), HomeExchange::requestText(kRoleMessage, body),
        kRoleMessage.tag, this,
        [this, sent = m_fee](platform::HttpClient*, platform::HttpResponse* response) {
            const QbFunc::Reply reply = QbFunc::readReply(response, false);
            if (reply.readable && reply.code == 0 && reply.fields.size() >= 3)
                QbFunc::setGString(StringSlot::RoleTalk, reply.fields.text(2));
            if (!isOnScreen())
                return;
            clearFeeSent(sent);
            setMenuEnabled(true);
        });
}

void QbMyHome::getHttpAnswerWrong(int kind, int answer)
{
    m_net_status = 0;
    ++m_send_count;
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(m_city_no)
        .add(kind)
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::getGString(StringSlot::QuizText))
        .add(answer);
    // The reply is not read: a lost report ends the game at quiz mark 2 all the same.
    QbFunc::sendRequest(QbFunc::getUrlQB(kAnswerWrong.pathRow), HomeExchange::requestText(kAnswerWrong, body),
        kAnswerWrong.tag, this, [this, sent = m_fee](platform::HttpClient*, platform::HttpResponse*) {
            QbFunc::setGString(StringSlot::QuizText, "");
            // A scene taken away meanwhile keeps its menus as they are; the quiz mark still counts.
            if (isOnScreen()) {
                clearFeeSent(sent);
                m_pop_msg = false;
                setMenuEnabled(true);
            }
            if (shQbEvn.getIntegerForKey("ARMY_P26") == 2)
                QbFunc::endGame();
        });
}
