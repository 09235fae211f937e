// The team screens' question and refusal popups.
#include "screens/TeamPopups.h"

#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/QbMsg.h"
#include "core/TextRows.h"

namespace teampopup {

// Creates the popup on its background picture, applies the fixed styling together with the few
// values of the look, and then adds the message, the callback and the buttons. The buttons share
// their pictures and colour and differ in text and tag.
PopMsgLayer* make(const std::string& text, const Look& look, bool withYes, NodeCallback callback)
{
    PopMsgLayer* popup = PopMsgLayer::create("popback.png");
    if (!popup)
        return nullptr;
    constexpr platform::Color3B kButtonColour { 239, 233, 227 };
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setBtnBottom(look.btnBottom);
    popup->setTitleColor(0, 0, 0);
    popup->setTextColor(7, 101, 107);
    popup->setUseXml(look.useXml);
    popup->setContentText("", look.contentSize, 20, 20, look.contentRight);
    popup->addMsg(QbMsg::kKindButton, 3.0f, 18, text.c_str());
    // The callback is moved out of the parameter, so it must not be used again below.
    popup->setCallbackFunc(std::move(callback));
    popup->setBtnTextAdjust(4);
    // Without the yes button only the no button remains, which turns the question into a notice.
    if (withYes)
        popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
            QbFunc::getDataEnv(TextRow::kYes).c_str(), 1, kButtonColour);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kNo).c_str(), 0, kButtonColour);
    popup->setShowSpeed(1);
    popup->setTyping(false, true, 0);
    return popup;
}

} // namespace teampopup
