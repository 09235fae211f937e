// The fight-team editor's save: "qb_sh_saveteam", its reply, the refusal popup and the local commit.
#include "screens/QbRoleList.h"

#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"

void QbRoleList::saveChangeByNet()
{
    setMenuEnabled(false);
    m_pInfoLabel->setString(QbFunc::getDataEnv(477));
    getHttpSaveFightTeam();
}

void QbRoleList::getHttpSaveFightTeam()
{
    // What is sent is what the reply commits, whatever changes meanwhile.
    team::Changes changes;
    changes.team = m_nTeamChanged == 1;
    changes.tactic = m_nTacticChanged == 1;
    const int tactic = m_nTactic;
    m_bExchangeOut = true;
    HomeExchange::send(team::kSaveTeam,
        team::saveTeamRequest(changes.team ? m_nUseFlag : -1, changes.team ? team::positionIdsText() : std::string(),
            changes.tactic ? tactic : -1),
        this, [this, changes, tactic](const ExchangeReply& reply) { onSaveFightTeam(reply, changes, tactic); });
}

void QbRoleList::onSaveFightTeam(const ExchangeReply& reply, team::Changes changes, int tactic)
{
    m_bExchangeOut = false;
    if (!onScreen())
        return;
    switch (reply.result) {
    case ExchangeResult::Relogin:
        return;
    case ExchangeResult::Resync:
        closeQb(kTagBack);
        return;
    case ExchangeResult::Success:
        if (changes.tactic)
            shQbEvn.setIntegerForKey("ARMY_P11", tactic);
        m_nTeamChanged = changes.team ? 1 : 0;
        saveChangeMem();
        closeQb(kTagOk);
        return;
    default:
        break;
    }
    if (reply.result == ExchangeResult::Refused && reply.code == team::kRefusedWithMessage) {
        m_pInfoLabel->setString({});
        if (PopMsgLayer* popup = HomeExchange::messagePopup(HomeExchange::PopupSize::Large, reply.message(),
                bindNodeCallback(this, &QbRoleList::popButtonCallbackError))) {
            m_bPopShowing = true;
            addChild(popup, 10);
            return;
        }
    }
    m_pInfoLabel->setString(reply.failureText(team::kSaveTeam));
    setMenuEnabled(true);
}

void QbRoleList::saveChangeMem()
{
    team::commit(m_nUseFlag, m_nTeamChanged == 1);
}

void QbRoleList::popButtonCallbackError(platform::Node*)
{
    m_bPopShowing = false;
    setMenuEnabled(true);
}
