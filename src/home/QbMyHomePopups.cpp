// The home scene's popups that every topic shares: exchange failures and results, city questions, quizzes,
// the information popup.
#include "core/HomeExchange.h"
#include "core/NodeCallback.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbMsg.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "home/QbSideBar.h"
#include "model/QbQa.h"
#include "platform/Node.h"

#include <optional>

namespace {

// Builds the home scene's shared popups and reports wrong quiz answers to the server. Every opener
// raises m_pop_msg, and closing callbacks such as popButtonCallback2 and popInFoMsgCallback lower
// it and give the menus back. Questions start in openCityQuestion, which returns a popup without
// buttons; showCityQuestion and showQuizQuestion add these and put it in the scene. The tag of a
// button carries the player's choice to the callback. showQuizQuestion also leaves the quiz text
// in StringSlot::QuizText, where a later toAnswerWrong picks it up.
constexpr platform::Color3B kLabel { 10, 76, 67 };

constexpr int kAnswerWrongPathRow = 262;
constexpr ExchangeCommand kAnswerWrong { .tag = "enemyteamdatacity",
    .pathRow = kAnswerWrongPathRow,
    .closing = Closing::Closed,
    .minFields = 2,
    .statusRow = 0 };

// Lower than the city questions and quizzes, which are added at 30.
constexpr int kInfoPopupZ = 20;

} // namespace

using namespace homescene;

// Leaves the menus as they are, so a caller that wants them locked does so beforehand, as
// syncEquInfo does before its request goes out.
void QbMyHome::showExchangePopup(
    bool large, const std::string& text, void (QbMyHome::*callback)(platform::Node*), int z, int buttonTag)
{
    m_pop_msg = true;
    PopMsgLayer* popup
        = HomeExchange::messagePopup(large ? HomeExchange::PopupSize::Large : HomeExchange::PopupSize::Small,
            text, bindNodeCallback(this, callback), MessageLook { buttonTag, std::nullopt });
    if (popup)
        addChild(popup, z);
}

void QbMyHome::popButtonCallback2(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

// Does what popButtonCallback2 does and also gives back the side bar, which may not exist.
void QbMyHome::freeFromScreen()
{
    m_pop_msg = false;
    if (m_side_bar)
        m_side_bar->setMenuEnable(true);
    setMenuEnabled(true);
}

// The returned popup is not in the scene yet: the caller adds the buttons, sets the typing and
// calls addChild. On nullptr the callback has already run with a null node, so it must accept null
// and the caller just returns.
PopMsgLayer* QbMyHome::openCityQuestion(
    const std::string& text, bool offer, void (QbMyHome::*callback)(platform::Node*), bool xml, int margin)
{
    setMenuEnabled(false);
    m_pop_msg = true;
    PopMsgLayer* popup = PopMsgLayer::createLarge();
    if (!popup) {
        (this->*callback)(nullptr);
        return nullptr;
    }
    // The content takes its colour when it is made: an offer blue, a refusal red.
    if (offer)
        popup->setTextColor(0, 153, 204);
    else
        popup->setTextColor(255, 0, 0);
    popup->setUseXml(xml);
    popup->setContentText("", 24, 35, margin, 35);
    popup->setCallbackFunc(this, callback);
    popup->addMsg(QbMsg::kKindButton, 3.0f, 18, text.c_str());
    return popup;
}

void QbMyHome::showCityQuestion(const std::string& text, bool offer,
    void (QbMyHome::*callback)(platform::Node*), bool xml, int yesRow, int noRow, int margin)
{
    PopMsgLayer* popup = openCityQuestion(text, offer, callback, xml, margin);
    if (!popup)
        return;
    // An offer closes with tag 1 for yes and 0 for no; a refusal has a single button with tag 0. A
    // callback can therefore act on 1 and treat everything else as a plain close.
    if (offer) {
        popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(yesRow).c_str(), 1, kLabel);
        popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(noRow).c_str(), 0, kLabel);
    } else {
        popup->addButton(
            "btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(TextRow::kOk).c_str(), 0, kLabel);
    }
    popup->setTyping(false, true, 0);
    addChild(popup, 30);
}

void QbMyHome::showCityResult(
    const std::string& text, void (QbMyHome::*callback)(platform::Node*), int z, const NoticeLook& look)
{
    m_pop_msg = true;
    PopMsgLayer* popup = PopMsgLayer::createNotice(text, look);
    if (!popup)
        return;
    popup->setCallbackFunc(this, callback);
    addChild(popup, z);
}

// The text and the button label are both data rows. The single button has tag 0, which
// popInFoMsgCallback does not look at.
void QbMyHome::showInFoMsg(int row)
{
    setMenuEnabled(false);
    m_pop_msg = true;
    PopMsgLayer* popup = PopMsgLayer::create("popback.png");
    if (!popup)
        return;
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setBtnBottom(20);
    popup->setTitleColor(0, 0, 0);
    popup->setTextColor(4, 91, 91);
    popup->setContentText("", 28, 20, 20, 5);
    popup->addMsg(QbMsg::kKindButton, 18, 3, QbFunc::getDataEnv(row).c_str());
    popup->setCallbackFunc(this, &QbMyHome::popInFoMsgCallback);
    popup->setBtnTextAdjust(4);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kNo).c_str(), 0, platform::Color3B { 239, 233, 227 });
    popup->setShowSpeed(1);
    popup->setTyping(false, true, 0);
    addChild(popup, kInfoPopupZ);
}

void QbMyHome::popInFoMsgCallback(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

void QbMyHome::showQuizQuestion(
    const std::string& text, const QbQa& quiz, void (QbMyHome::*callback)(platform::Node*), int margin)
{
    // The quiz text for a wrong-answer report: the question, then "#i:answer" for each answer.
    std::string quizText = quiz.m_strQuestion;
    // With the question "Q" and first answers "A" and "B" the text begins "Q#0:A#1:B".
    for (int i = 0; i < QbQa::kAnswerCount; ++i)
        quizText += "#" + std::to_string(i) + ":" + quiz.m_strAnswer[i];
    // Stored before the popup opens because the report is sent later, from the answer's callback,
    // which no longer has the quiz at hand.
    QbFunc::setGString(StringSlot::QuizText, quizText);
    PopMsgLayer* popup = openCityQuestion(text, true, callback, true, margin);
    if (!popup)
        return;
    // The way out (row 51) first, then one button per answer: 1 for the right one, 100 + i else.
    popup->addButton(
        "btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(TextRow::kNo).c_str(), 0, kLabel);
    // With m_nRightIndex 1, answer 0 gets tag 100 and answer 1 gets tag 1. The offset of 100 keeps
    // wrong answers apart from 0, the way out, and 1, the right answer, and tag - 100 gives back
    // the index for the report.
    for (int i = 0; i < QbQa::kAnswerCount; ++i)
        popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", quiz.m_strAnswer[i].c_str(),
            i == quiz.m_nRightIndex ? 1 : 100 + i, kLabel);
    popup->setTyping(false, true, 0);
    addChild(popup, 30);
}

void QbMyHome::toAnswerWrong(int kind, int answer)
{
    // Reset here and not in getHttpAnswerWrong, which counts its own sends: the first request
    // makes it 1.
    m_send_count = 0;
    getHttpAnswerWrong(kind, answer);
}

void QbMyHome::getHttpAnswerWrong(int kind, int answer)
{
    m_net_status = 0;
    ++m_send_count;
    QbFunc::RequestBody body = HomeExchange::requestBody();
    // The fields are read by position, so their order is part of the request; QuizText must still
    // hold the text showQuizQuestion stored.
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
            // Emptied after the body was built from it, so the text of this quiz does not linger
            // into a later report.
            QbFunc::setGString(StringSlot::QuizText, "");
            // A scene taken away meanwhile keeps its menus as they are; the quiz mark still counts.
            if (isOnScreen()) {
                // sent is the copy of m_fee taken as the request went out, so a change made while
                // waiting is not mistaken for part of it.
                clearFeeSent(sent);
                m_pop_msg = false;
                setMenuEnabled(true);
            }
            // Stands outside the screen check on purpose of the rule above: a mark of 2 ends the
            // game even when the scene has gone.
            if (shQbEvn.getIntegerForKey("ARMY_P26") == 2)
                QbFunc::endGame();
        });
}
