// The fight-team editor's save: "qb_sh_saveteam", its reply, the refusal popup and the local commit.
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "screens/QbRoleList.h"

std::string QbRoleList::lineUpIds() const
{
    return team::positionIdsText();
}

// m_nTeamChanged must be set before saveChangeMem, which passes it on to team::commit. Closing
// comes last, so the opener is answered after the local commit.
void QbRoleList::saved(team::Changes changes)
{
    m_nTeamChanged = changes.team ? 1 : 0;
    saveChangeMem();
    closeQb(kTagOk);
}

// While the refusal popup is open the menus stay off; popButtonCallbackError turns them on again.
void QbRoleList::saveFailed(const ExchangeReply& reply)
{
    if (reply.result == ExchangeResult::Refused && reply.code == team::kRefusedWithMessage) {
        m_pInfoLabel->setString({});
        if (PopMsgLayer* popup = HomeExchange::messagePopup(HomeExchange::PopupSize::Large, reply.message(),
                bindNodeCallback(this, &QbRoleList::popButtonCallbackError))) {
            m_bPopShowing = true;
            addChild(popup, 10);
            return;
        }
    }
    // Other failures end here, and so does a refusal whose popup could not be created, so the
    // player still gets a text and working menus.
    m_pInfoLabel->setString(QbFunc::shownText(reply.failureText(team::kSaveTeam)));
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
