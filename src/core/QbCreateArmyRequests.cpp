// The registration and login requests of QbCreateArmy and what their replies do.
#include "core/HomeEntry.h"
#include "core/QbCreateArmy.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/StartScene.h"
#include "core/TextRows.h"
#include "platform/Director.h"
#include "platform/Scene.h"

namespace {

constexpr int kRegistrationPathRow = 449;
constexpr int kLoginPathRow = 352;
constexpr int kNoReplyRow = TextRow::kUnanswered;
// The phone could not keep what the server accepted: a login, or a registration (with its name
// and password, so the army can still be logged in to).
constexpr int kNotKeptRow = 684;
constexpr int kRegistrationNotKeptRow = 686;
// Fields an accepted reply carries: code, message, then what is stored.
constexpr std::size_t kRegistrationReplyFields = 14;
constexpr std::size_t kLoginReplyFields = 4;

} // namespace

void QbCreateArmy::getHttpInfoReg()
{
    // A new password for every attempt: a refused one is never reused.
    m_password = QbFunc::getRandomPass(8);
    m_mainRoleId = FieldList::toInt(
        m_mainRoleIndex >= 0 && static_cast<std::size_t>(m_mainRoleIndex) < m_mainRoleIds.size()
            ? m_mainRoleIds[m_mainRoleIndex]
            : std::string());
    m_defRoleId = FieldList::toInt(
        m_defRoleIndex >= 0 && static_cast<std::size_t>(m_defRoleIndex) < m_defRoleIds.size()
            ? m_defRoleIds[m_defRoleIndex]
            : std::string());
    // Fourteen fields and no closing "e".
    QbFunc::RequestBody body;
    body.add(shQbEvn.getStringForKey("ARMY_EMAIL"))
        .add(m_password)
        .add(m_regNameBox->getText())
        .add(QbFunc::getGInt(IntSlot::Channel))
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getTotalExpFromKey())
        .add(QbFunc::getMaxDiffExpFromKey())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(m_mainRoleId)
        .add(m_defRoleId)
        .add(m_regHomeBox->getText())
        .add(m_reserved)
        .add(QbFunc::getGString(StringSlot::Serial));
    QbFunc::sendRequest(QbFunc::getUrlQB(kRegistrationPathRow), body.text(), "qb_sh_createarmy", this,
        &QbCreateArmy::onHttpRequestCompletedReg);
}

void QbCreateArmy::getHttpLogin()
{
    QbFunc::RequestBody body;
    body.add(shQbEvn.getStringForKey("ARMY_EMAIL"))
        .add(m_loginPassBox->getText())
        .add(m_loginNameBox->getText())
        .add(QbFunc::getGInt(IntSlot::Channel))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .addEnd();
    QbFunc::sendRequest(QbFunc::getUrlQB(kLoginPathRow), body.text(), "qb_sh_login", this,
        &QbCreateArmy::onHttpRequestCompletedLogin);
}

void QbCreateArmy::setLoggedInSlots()
{
    QbFunc::setGInt(IntSlot::DayState, 1);
    HomeEntry::s_lastSyncSecond = 0;
    QbFunc::setGInt(IntSlot::FootShown, 1);
    QbFunc::setGInt(IntSlot::BarMode, 2);
    QbFunc::setGInt(IntSlot::Entered, 1);
}

bool QbCreateArmy::storeRegistration(const FieldList& fields, const std::string& homeName)
{
    const QbEnv before = shQbEvn;
    shQbEvn.setStringForKey("ARMY_NAME", fields.text(2).c_str());
    shQbEvn.setStringForKey("ARMY_HOMENAME", homeName.c_str());
    shQbEvn.setStringForKey("ARMY_PASS", m_password.c_str());
    shQbEvn.setIntegerForKey("ARMY_LV", fields.number(3));
    shQbEvn.setIntegerForKey("ARMY_VIPLV", fields.number(4));
    for (int i = 1; i <= 9; ++i) {
        const std::string key = "ARMY_P" + std::to_string(i);
        shQbEvn.setIntegerForKey(key.c_str(), fields.number(static_cast<std::size_t>(4 + i)));
    }
    if (!shQbEvn.saveOrRestore(before))
        return false;
    setLoggedInSlots();
    return true;
}

void QbCreateArmy::onHttpRequestCompletedReg(platform::HttpClient*, platform::HttpResponse* response)
{
    const QbFunc::Reply reply = QbFunc::readReply(response, false);
    // An accepted reply too short to store is no better than none: nothing is stored.
    const bool accepted
        = reply.readable && reply.code == 0 && reply.fields.size() >= kRegistrationReplyFields;
    const bool onScreen = isOnScreen();
    if (accepted) {
        // The army exists on the server now; its password must not be lost even when the
        // player has left the scene meanwhile.
        const bool kept = storeRegistration(reply.fields, m_regHomeBox->getText());
        if (!onScreen)
            return;
        if (!kept) {
            // Shown, so that the player can still log in to the army later.
            setStatus(QbFunc::formatChecked(
                QbFunc::getDataEnv(kRegistrationNotKeptRow), { reply.fields.text(2), m_password }));
            m_password.clear();
            setModeInputsEnabled(true);
            return;
        }
        setStatus(reply.message());
        showPasswd();
        return;
    }
    m_password.clear();
    if (!onScreen)
        return;
    const bool refused = reply.readable && reply.code != 0;
    setStatus(refused ? reply.message() : QbFunc::getDataEnv(kNoReplyRow));
    setModeInputsEnabled(true);
}

void QbCreateArmy::onHttpRequestCompletedLogin(platform::HttpClient*, platform::HttpResponse* response)
{
    const QbFunc::Reply reply = QbFunc::readReply(response, false);
    // A login the player walked away from is not taken up.
    if (!isOnScreen())
        return;
    const bool accepted = reply.readable && reply.code == 0 && reply.fields.size() >= kLoginReplyFields;
    if (accepted) {
        const QbEnv before = shQbEvn;
        shQbEvn.setStringForKey("ARMY_NAME", m_loginNameBox->getText().c_str());
        shQbEvn.setStringForKey("ARMY_PASS", m_loginPassBox->getText().c_str());
        shQbEvn.setIntegerForKey("ARMY_LV", reply.fields.number(2));
        shQbEvn.setIntegerForKey("ARMY_VIPLV", reply.fields.number(3));
        // Unsaved, the old account stays in use: the scene stays for another try.
        if (!shQbEvn.saveOrRestore(before)) {
            setStatus(QbFunc::getDataEnv(kNotKeptRow));
            setModeInputsEnabled(true);
            return;
        }
        setStatus({});
        setLoggedInSlots();
        m_leaving = true;
        platform::Director::getInstance()->replaceScene(StartScene::scene());
        return;
    }
    const bool refused = reply.readable && reply.code != 0;
    setStatus(refused ? reply.message() : QbFunc::getDataEnv(kNoReplyRow));
    setModeInputsEnabled(true);
}
