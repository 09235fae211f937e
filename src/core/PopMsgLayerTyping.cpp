// The shared popup: the typed message queue, and the touch, button and back-key rules.
#include "core/PopMsgLayer.h"

// Steps a message queue as a state machine: a message is started, typed out, held by a countdown
// or for a button, then marked finished, and the update after that moves on. The touch and button
// handlers end a wait by changing the current message's state, so the advance itself stays in
// update. m_msgs, m_currentIndex and m_currentMsg belong together; when they no longer fit, or the
// list is used up, stopQueue clears all three.
void PopMsgLayer::update(float)
{
    if (!m_typing || m_useXml || !m_queueRunning)
        return;
    if (m_msgs.empty() || m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_msgs.size())
        || !m_currentMsg) {
        stopQueue();
        return;
    }
    QbMsg* msg = m_currentMsg.get();
    const int state = msg->getState();
    // Countdown set by typeStep, one per update: a wait of 3 is stored as 5 and falls to 2 after
    // three updates.
    if (state >= 3) {
        msg->setState(state - 1);
    } else if (state == QbMsg::kStateTyping) {
        typeStep(msg);
    } else if (state < 0) {
        // Waits for a button.
    } else if (state == QbMsg::kStateFinished) {
        // The following message is only selected here; its own state is acted on from the next
        // update.
        ++m_currentIndex;
        if (m_currentIndex >= static_cast<int>(m_msgs.size()))
            stopQueue();
        else
            m_currentMsg = m_msgs[static_cast<std::size_t>(m_currentIndex)];
    } else {
        startMessage(msg);
    }
}

void PopMsgLayer::startMessage(QbMsg* msg)
{
    switch (msg->getKind()) {
    case QbMsg::kKindTimed:
        if (m_menu) {
            if (platform::Node* button = m_menu->getChildByTag(0))
                button->setVisible(false);
        }
        m_typingActive = true;
        msg->setState(QbMsg::kStateTyping);
        break;
    case QbMsg::kKindButton:
        m_typingActive = true;
        msg->setState(QbMsg::kStateTyping);
        break;
    case QbMsg::kKindEnd:
        // The state is left alone, so an end message that may not close comes back here on the
        // next update.
        if (m_useKind == 99)
            break;
        if (m_useKind == 1 && !callBackWithTag(20))
            break;
        closeMsgLayer();
        break;
    default:
        // An unknown kind is skipped instead of holding up the queue.
        msg->setState(QbMsg::kStateFinished);
        break;
    }
}

void PopMsgLayer::typeStep(QbMsg* msg)
{
    ++m_frameCounter;
    // A speed of 0 (outside what callers may pass) never types rather than dividing by it.
    const bool due = m_showSpeed == -1 || (m_showSpeed != 0 && m_frameCounter % m_showSpeed == 0);
    if (!due)
        return;
    // Two characters are shown on the first step and one more on each later step: a length of 5
    // shows all its text on step 4 and ends on step 5.
    const int typed = m_typedCount;
    if (m_contentLabel)
        m_contentLabel->setString(QbMsg::leadingCharacters(msg->getDisplayText(), typed + 2));
    m_typedCount = typed + 1;
    if (m_typedCount < msg->getDisplayLength())
        return;
    m_typedCount = 0;
    m_typingActive = false;
    if (msg->getKind() == QbMsg::kKindTimed) {
        msg->setState(msg->getWait() + 2);
        return;
    }
    if (m_menu) {
        for (int tag = 0; tag < m_buttonCount; ++tag) {
            if (platform::Node* button = m_menu->getChildByTag(tag))
                button->setVisible(true);
        }
    }
    msg->setState(QbMsg::kStateWaitButton);
}

void PopMsgLayer::stopQueue()
{
    // Emptied before the callback runs, so the opener finds no current message.
    m_msgs.clear();
    m_queueRunning = false;
    m_currentMsg.reset();
    m_currentIndex = -1;
    if (m_closeTag >= 1000 && callBackWithTag(m_closeTag))
        closeMsgLayer();
}

bool PopMsgLayer::isLastMsg() const
{
    // The first test matters after stopQueue, when the index is -1 and size() - 1 is -1 too.
    return m_currentIndex >= 0 && m_currentIndex == static_cast<int>(m_msgs.size()) - 1;
}

bool PopMsgLayer::onTouchBegan(platform::Touch*, platform::Event*)
{
    if (m_useKind == 99)
        return true;
    if (m_typing) {
        QbMsg* msg = m_currentMsg.get();
        if (msg == nullptr || msg->getKind() != QbMsg::kKindTimed)
            return true;
        if (msg->getState() >= 3) {
            msg->setState(QbMsg::kStateFinished);
        } else if (msg->getState() == QbMsg::kStateFinished && isLastMsg()) {
            if (m_useKind == 1 && !callBackWithTag(20))
                return true;
            closeMsgLayer();
        }
        return true;
    }
    if (m_buttons || !m_entryDone)
        return true;
    if (callBackWithTag(m_closeTag))
        closeMsgLayer();
    return true;
}

void PopMsgLayer::buttonCallback(platform::Ref* sender)
{
    auto* button = dynamic_cast<platform::Node*>(sender);
    if (button != nullptr && button->getTag() == 0 && m_currentMsg) {
        QbMsg* msg = m_currentMsg.get();
        if (msg->getState() >= 3) {
            msg->setState(QbMsg::kStateFinished);
        } else if (msg->getState() == QbMsg::kStateWaitButton) {
            msg->setState(QbMsg::kStateFinished);
            // callBack is asked only for the last message; earlier ones just let update go on.
            if (isLastMsg() && callBack(button))
                closeMsgLayer();
        }
        return;
    }
    if (callBack(button))
        closeMsgLayer();
}

void PopMsgLayer::keyBackClicked()
{
    if (m_useKind != 99)
        closeMsgLayer();
}
