// The shared popup: creation, set-up, content, buttons, messages and destruction.
#include "core/PopMsgLayer.h"

#include "core/QbBattleState.h"
#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "core/ScreenHelpers.h"
#include "core/StringUtil.h"
#include "core/TaggedCallback.h"
#include "core/TextRows.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/MenuItemSprite.h"

#include <algorithm>
#include <climits>

// Makes popups, stores their set-up and message texts, and passes results to the opener's
// callback. A factory creates the popup and its background, the setters and content calls fill it,
// and the box is laid out from those values when it enters the scene. Several calls read earlier
// settings at once, so colours, markup mode and caption offset must come before the content,
// messages and buttons that use them. Two static tables, filled by the constructor and emptied by
// the destructor, let code tell whether a popup survived a callback. Destruction also moves the
// current battle on for ordinary popups.
std::set<unsigned long long> PopMsgLayer::objs_address;
std::map<unsigned long long, std::uint64_t> PopMsgLayer::s_objectIds;

namespace {

unsigned long long addressOf(const PopMsgLayer* popup)
{
    return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(popup));
}

platform::Color3B colorOf(int r, int g, int b)
{
    return platform::Color3B { static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
        static_cast<std::uint8_t>(b) };
}

// Seconds to whole frames at 60 a second, truncated; out-of-range values are held at the
// int range instead of overflowing.
int framesOf(float seconds)
{
    // A negative wait becomes 0. The notice's 3.0 seconds gives 180 frames, and 1.99 seconds gives
    // 119.
    return std::clamp(saturateToInt(static_cast<double>(seconds) * 60.0), 0, INT_MAX - 2);
}

} // namespace

bool PopMsgLayer::isNotDestroyQB(unsigned long long address)
{
    return objs_address.count(address) != 0;
}

bool PopMsgLayer::isAliveQB(unsigned long long address, std::uint64_t objectId)
{
    // A lookup with find adds no entry for an unknown address, as the index operator would.
    auto found = s_objectIds.find(address);
    return found != s_objectIds.end() && found->second == objectId && isNotDestroyQB(address);
}

PopMsgLayer::PopMsgLayer()
{
    scheduleUpdate();
    objs_address.insert(addressOf(this));
    s_objectIds[addressOf(this)] = getObjectId();
}

PopMsgLayer::~PopMsgLayer()
{
    m_menu.reset();
    m_background.reset();
    m_titleLabel.reset();
    m_contentLabel.reset();
    m_richText.reset();
    m_currentMsg.reset();
    m_msgs.clear();
    // Reads only plain members, so it can run after the parts are released. The address is still
    // registered at this point and is removed just after.
    advanceBattle();
    objs_address.erase(addressOf(this));
    s_objectIds.erase(addressOf(this));
}

PopMsgLayer* PopMsgLayer::create(const char* backgroundFrame)
{
    PopMsgLayer* popup = platform::createAutoreleased<PopMsgLayer>();
    if (popup == nullptr)
        return nullptr;
    // The background must be in place before setContentText, which takes the text width from it.
    popup->setSpriteBackGround(QbFunc::getSpriteFromSpriteFrameCache(backgroundFrame));
    return popup;
}

PopMsgLayer* PopMsgLayer::createNotice(const std::string& text, int fontSize, bool useXml)
{
    NoticeLook look;
    look.fontSize = fontSize;
    look.useXml = useXml;
    return createNotice(text, look);
}

PopMsgLayer* PopMsgLayer::createLarge()
{
    PopMsgLayer* popup = create("popbackbig.png");
    if (popup == nullptr)
        return nullptr;
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setBtnBottom(3);
    popup->setBtnTextAdjust(-4);
    // setTitle colours its label when it makes it, so the colour has to be set before any title.
    popup->setTitleColor(0, 0, 0);
    return popup;
}

PopMsgLayer* PopMsgLayer::createNotice(const std::string& text, const NoticeLook& look)
{
    PopMsgLayer* popup = createLarge();
    if (popup == nullptr)
        return nullptr;
    // Replaces the distance that createLarge has just set.
    popup->setBtnBottom(look.btnBottom);
    popup->setTextColor(255, 255, 255);
    // Must precede both calls below: setContentText chooses between rich text and a label by this
    // flag, and addMsg converts line breaks by it.
    popup->setUseXml(look.useXml);
    // The content starts empty because placeText fills it from the message list when the box is
    // built.
    popup->setContentText("", look.fontSize, look.marginLeft, look.marginTop, look.marginRight);
    popup->addMsg(QbMsg::kKindButton, 3.0f, 18, text.c_str());
    popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png",
        QbFunc::getDataEnv(TextRow::kOk).c_str(), look.buttonTag, look.buttonColor);
    // Plain mode with the button flag on: layoutButtons shows the button at once, and a touch
    // elsewhere does not close the notice.
    popup->setTyping(false, true, 0);
    return popup;
}

bool PopMsgLayer::init()
{
    if (!platform::Layer::init())
        return false;
    // A size of zero tells buildBox to measure and place the background; any other size makes it
    // leave the background where it is.
    setContentSize(platform::Size());
    m_typing = true;
    m_buttons = true;
    m_closeTag = 0;
    m_btnTextRaise = 2;
    m_btnBottom = 20;
    m_headPic.clear();
    m_lineSpace = 2;
    m_msgs.clear();
    m_menu = platform::Menu::create();
    // The menu becomes a child of the background, so at the origin its button positions count from
    // the box's lower left corner.
    if (m_menu)
        m_menu->setPosition(0.0f, 0.0f);

    // The popup takes every touch its buttons (drawn above it) do not take.
    m_touchListener = platform::EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan
        = [this](platform::Touch* touch, platform::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
    return true;
}

void PopMsgLayer::setTyping(bool typing, bool buttons, int closeTag)
{
    m_typing = typing;
    m_buttons = buttons;
    m_closeTag = closeTag;
}

void PopMsgLayer::setPos(int x, int y)
{
    m_posX = x;
    m_posY = y;
}

void PopMsgLayer::setRoleSize(int x, int y, int w, int h)
{
    m_roleX = x;
    m_roleY = y;
    m_roleW = w;
    m_roleH = h;
    m_alignX = 7;
    m_alignY = 7;
}

void PopMsgLayer::setTitleColor(int r, int g, int b)
{
    m_titleColor = colorOf(r, g, b);
}

void PopMsgLayer::setTextColor(int r, int g, int b)
{
    m_textColor = colorOf(r, g, b);
}

void PopMsgLayer::setContentText(
    const char* text, int fontSize, int marginLeft, int marginTop, int marginRight)
{
    m_marginLeft = marginLeft;
    m_marginTop = marginTop;
    m_marginRight = marginRight < 0 ? marginLeft : marginRight;
    const std::string content = text ? text : "";
    const float size = QbFunc::getFFontSizeQB(static_cast<float>(fontSize));
    const float backgroundWidth = m_background ? m_background->getBoundingBox().size.width : 0.0f;
    // A background 600 wide with a left margin of 35 gives 530; a missing or narrow one gives 0,
    // never a negative width. placeText sets the width again on entry, then from both margins.
    const float width = std::max(backgroundWidth - 2.0f * static_cast<float>(marginLeft), 0.0f);

    if (m_useXml) {
        // A second call replaces the rich text already on the background.
        if (m_richText)
            m_richText->removeFromParent();
        m_richText = QbRichText::create();
        if (!m_richText)
            return;
        platform::RichText::Defaults defaults;
        defaults.fontFace = QbFunc::getFontName();
        defaults.fontSize = size;
        defaults.fontColor = m_textColor;
        m_richText->setDefaults(defaults);
        m_richText->setVerticalSpace(static_cast<float>(m_lineSpace));
        m_richText->ignoreContentAdaptWithSize(false);
        m_richText->setContentSize(platform::Size(width, 0.0f));
        m_richText->setTextWithXML_QB(content);
        // The rich text joins the background right away, while the plain label waits for
        // placeText; that is why placeText checks for a parent before adding either.
        if (m_background)
            m_background->addChild(m_richText.get(), 10);
        return;
    }
    if (m_contentLabel)
        m_contentLabel->removeFromParent();
    m_contentLabel
        = platform::Label::createWithTTF(content, QbFunc::getFontName(), size, platform::Size(width, 0.0f));
    if (m_contentLabel)
        m_contentLabel->setColor(m_textColor);
}

void PopMsgLayer::addButton(
    const char* normalFrame, const char* selectedFrame, const char* text, int tag, platform::Color3B color)
{
    if (!m_menu)
        return;
    // The pressed frame serves as the disabled look too.
    platform::MenuItemSprite* item
        = screens::frameButton(normalFrame, selectedFrame, selectedFrame, this, &PopMsgLayer::buttonCallback);
    if (item == nullptr)
        return;
    screens::addButtonCaption(item, text ? text : "", QbFunc::getFFontSizeQB(20.0f), color,
        platform::Node::InvalidTag, static_cast<float>(m_btnTextRaise), 0);
    // All buttons share order 0, so they stay in the order added, which layoutButtons uses to line
    // them up from the right.
    m_menu->addChild(item, 0, tag);
    ++m_buttonCount;
}

void PopMsgLayer::setTitle(const char* text, int size)
{
    m_titleLabel
        = platform::Label::createWithTTF(text ? text : "", QbFunc::getFontName(), static_cast<float>(size));
    if (m_titleLabel)
        m_titleLabel->setColor(m_titleColor);
}

void PopMsgLayer::addMsg(int kind, float seconds, int spare, const char* text)
{
    std::string content = text ? text : "";
    // The mode is read per message, so switching it later does not convert texts already queued.
    // In XML mode "a^b" is stored as "a<br/>b"; otherwise the text is handed on unchanged.
    if (m_useXml) {
        std::string converted;
        for (char c : content) {
            if (c == '^' || c == '\n')
                converted += "<br/>";
            else
                converted += c;
        }
        content = std::move(converted);
    }
    if (QbMsg* msg = QbMsg::createMsg(kind, framesOf(seconds), spare, content.c_str()))
        m_msgs.emplace_back(msg);
}

void PopMsgLayer::addMsgArray(int kind, int seconds, int spare, const char* text)
{
    // "a#b" queues two messages that share the same kind and wait.
    for (const std::string& piece : StringUtil::splitText(text ? text : "", "#"))
        addMsg(kind, static_cast<float>(seconds), spare, piece.c_str());
}

void PopMsgLayer::startShowMsg()
{
    // The search starts from the front each time, so messages already past the pending state are
    // skipped. If none is pending, the current message, index and running flag keep their values.
    for (std::size_t i = 0; i < m_msgs.size(); ++i) {
        if (m_msgs[i]->getState() == QbMsg::kStatePending) {
            m_currentMsg = m_msgs[i];
            m_currentIndex = static_cast<int>(i);
            m_queueRunning = true;
            return;
        }
    }
}

void PopMsgLayer::closeMsgLayer()
{
    // The parent may hold the last reference, so this call can destroy the popup; callers must not
    // touch its members afterwards.
    removeFromParentAndCleanup(true);
}

void PopMsgLayer::clearMsgList()
{
    // The current message has its own reference and outlives the emptied list.
    m_msgs.clear();
}

void PopMsgLayer::showText()
{
    ++m_showTextCount;
    if (m_contentLabel)
        m_contentLabel->setString("test" + std::to_string(m_showTextCount));
}

std::string PopMsgLayer::escapeXmlText(std::string_view plain)
{
    return QbRichText::escapeXmlText(plain);
}

bool PopMsgLayer::callBack(platform::Node* node)
{
    // The callback may destroy this popup (and a new one may take its address), so
    // whether to go on is decided from values kept outside the object.
    const unsigned long long address = addressOf(this);
    const std::uint64_t id = getObjectId();
    if (m_callback) {
        // The copy keeps the function alive while it runs, even if it destroys this popup or sets
        // another callback.
        Callback callback = m_callback;
        callback(node);
    }
    return isAliveQB(address, id);
}

bool PopMsgLayer::callBackWithTag(int tag)
{
    platform::RefPtr<platform::Node> node = taggedNode(tag);
    // Without a node nothing was called back, so the popup is reported as it stands.
    if (!node)
        return isAliveQB(addressOf(this), getObjectId());
    return callBack(node.get());
}

void PopMsgLayer::advanceBattle() const
{
    // Popups of these kinds leave the battle as it is, however they were closed.
    if ((m_useKind >= 1 && m_useKind <= 4) || m_useKind == 99)
        return;
    int* state = QbBattleState::stateOfBattle(QbFunc::getGInt(IntSlot::BattleKind));
    if (state == nullptr)
        return;
    // The results are written only when leaving state 1, and before the state changes, so whoever
    // sees the next state finds them in place.
    if (*state == 1) {
        QbFunc::setGInt(IntSlot::BattleResult1, m_result1);
        QbFunc::setGInt(IntSlot::BattleResult2, m_result2);
    }
    *state = QbBattleState::nextStateAfterPopup(*state);
}
