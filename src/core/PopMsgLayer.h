// The game's one popup: a framed box with text, buttons and a typed message queue.
#pragma once

#include "core/NodeCallback.h"
#include "core/QbMsg.h"
#include "core/QbRichText.h"
#include "platform/Geometry.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class EventListenerTouchOneByOne;
class Touch;
class Event;
} // namespace platform

// How a big notice (PopMsgLayer::createNotice) is set up where a caller's differs: the
// content's font size and margins, markup, the button's tag, its row's distance from the
// bottom and its caption colour.
struct NoticeLook {
    int fontSize = 24;
    int marginLeft = 35;
    int marginTop = 76;
    int marginRight = 35;
    bool useXml = false;
    int buttonTag = 0;
    int btnBottom = 3;
    platform::Color3B buttonColor { 10, 76, 67 };
};

// A screen adds a popup over itself to show a box (the background frame) with text,
// optional buttons and an optional head picture. It reports through one callback whose
// only payload is the tag of the node it gets: the pressed button, or a node carrying
// the close tag or 20.
//
// Two ways of running:
// - typing mode (the default): startShowMsg() plays the queued messages in the per-frame
//   update, typing each one a step every "show speed" frames (-1: every frame; 0 never
//   types, so callers keep to -1 or at least 1). A timed message (kind 0) then waits its
//   frames, a button message (kind 1) shows the buttons and waits for the tag-0 button,
//   the end message (kind -1) closes the popup. Running past the last message stops the
//   queue and, with a close tag of 1000 or more, calls back with it and closes.
// - plain mode (setTyping(false, ...)): the texts of all messages at once; with the button
//   flag off, a touch after the entry animation calls back with the close tag and closes.
// The popup claims every touch that its buttons do not take.
//
// Use kinds: 0 (and any value not listed) ordinary; 1 also calls back with tag 20 when the
// end message or the closing touch closes it; 2 to 4 battle texts; 99 modal (touches and
// the back key do nothing, the end message does not close it, no entry animation). The
// destruction of an ordinary popup (not 1 to 4, not 99) advances the battle that
// IntSlot::BattleKind names (4 duel, 5 army battle, 6 camp battle; QbBattleState.h): 1 to 2
// (also writing IntSlot::BattleResult1 and 2), 8 to 9, 10 to 11, ... 35 to 36.
//
// Set-up only stores values; the box is built when the popup enters the scene, once.
// Closing means removing the popup from its parent with clean-up; the callback may itself
// destroy the popup, which then does not close itself again. Everything runs on the main
// thread.
class PopMsgLayer : public platform::Layer {
public:
    using Callback = NodeCallback;

    // Addresses of the popups alive (each inserted by its constructor, removed by its
    // destructor). An address can be taken by a newer popup after the old one died, so
    // "is that same popup alive" also compares the never-reused object id (isAliveQB).
    static std::set<unsigned long long> objs_address;
    [[nodiscard]] static bool isNotDestroyQB(unsigned long long address);
    [[nodiscard]] static bool isAliveQB(unsigned long long address, std::uint64_t objectId);

    PopMsgLayer();
    // A popup whose background is a sprite of the cached frame (a frame not in the cache
    // gives a background of size 0); null when the layer cannot be made.
    static PopMsgLayer* create(const char* backgroundFrame);
    // The big centred popup every large question and notice starts from: "popbackbig.png",
    // black title, buttons 3 points above its bottom edge with their captions 4 points lower.
    // The caller gives the text's colour, the content and the buttons. Null when it cannot be made.
    static PopMsgLayer* createLarge();
    // The game's big notice: a centred "popbackbig.png" box, black title and white text of
    // the font size (margins 35, 76, 35), the text as one button message (3 s), and one
    // button (text row 81, tag 0) that closes it; plain mode with buttons. XML mode is
    // chosen here, as the content and the message depend on it. The caller sets the
    // callback and adds the popup.
    static PopMsgLayer* createNotice(const std::string& text, int fontSize, bool useXml = false);
    // The same notice with the look's settings.
    static PopMsgLayer* createNotice(const std::string& text, const NoticeLook& look);
    bool init() override;

    // The callback, called with a node whose tag is the result. The member form does not
    // retain the target: the target (normally the screen under the popup) must outlive it.
    template <class T> void setCallbackFunc(T* target, void (T::*handler)(platform::Node*))
    {
        m_callback = bindNodeCallback(target, handler);
    }
    void setCallbackFunc(Callback callback) { m_callback = std::move(callback); }

    // Set-up. Placement codes (X / Y): 0 and 3 and unknown values left / top edge of the
    // visible rectangle, 1 centre, 2 right / bottom edge, 4 to 6, 8, 9 relative to setPos,
    // 7 beside the figure of setRoleSize (which sets both codes to 7).
    void setTyping(bool typing, bool buttons, int closeTag);
    void setUseKind(int kind) { m_useKind = kind; }
    void setUseXml(bool useXml) { m_useXml = useXml; }
    void setAlignX(int code) { m_alignX = code; }
    void setAlignY(int code) { m_alignY = code; }
    void setTextAlignX(int code) { m_textAlignX = code; }
    void setTextAlignY(int code) { m_textAlignY = code; }
    void setPos(int x, int y);
    void setRoleSize(int x, int y, int w, int h);
    void setTitleColor(int r, int g, int b);
    // Used by setContentText, so set it first.
    void setTextColor(int r, int g, int b);
    void setShowSpeed(int framesPerStep) { m_showSpeed = framesPerStep; }
    void setLineSpace(float space) { m_lineSpace = static_cast<int>(space); }
    void setBtnBottom(int bottom) { m_btnBottom = bottom; }
    // Used by addButton, so set it first.
    void setBtnTextAdjust(int raise) { m_btnTextRaise = raise; }
    void setHeadPic(const std::string& frameName) { m_headPic = frameName; }

    // The parts; a setter retains the new one and lets the old one go.
    virtual platform::Menu* getMenuButton() const { return m_menu.get(); }
    virtual void setMenuButton(platform::Menu* menu) { m_menu = menu; }
    virtual platform::Sprite* getSpriteBackGround() const { return m_background.get(); }
    virtual void setSpriteBackGround(platform::Sprite* background) { m_background = background; }
    virtual platform::Label* getLabelTitle() const { return m_titleLabel.get(); }
    virtual void setLabelTitle(platform::Label* label) { m_titleLabel = label; }
    virtual platform::Label* getLabelContentText() const { return m_contentLabel.get(); }
    virtual void setLabelContentText(platform::Label* label) { m_contentLabel = label; }
    [[nodiscard]] QbRichText* getRichText() const { return m_richText.get(); }

    // Content. The content label (rich text in XML mode) in the game font at
    // getFFontSizeQB(fontSize), as wide as the background less twice the left margin; a
    // negative right margin means the left one. A typing popup needs it.
    void setContentText(const char* text, int fontSize, int marginLeft, int marginTop, int marginRight);
    // A button of two frames (selected and disabled show the second) with a caption; its
    // press goes to buttonCallback. Typing popups give their buttons the tags 0, 1, ...
    void addButton(const char* normalFrame, const char* selectedFrame, const char* text, int tag,
        platform::Color3B color);
    void setTitle(const char* text, int size);

    // Messages. The wait is seconds x 60 frames, truncated. In XML mode every "^" and line
    // break of the text becomes "<br/>". spare is unused.
    void addMsg(int kind, float seconds, int spare, const char* text);
    // One message per "#"-separated piece of the text.
    void addMsgArray(int kind, int seconds, int spare, const char* text);
    // The first pending message becomes current and the queue runs (with none it does not).
    void startShowMsg();
    void closeMsgLayer();
    void clearMsgList();
    void showText();

    // A plain text (a player's name, a server message) made safe for the XML mode: its
    // "<", ">", "&" and quotes become entities, so it shows as written.
    [[nodiscard]] static std::string escapeXmlText(std::string_view plain);

    // Input. The back key is not taken by the popup itself: the screen that receives it
    // passes it on to keyBackClicked(), which closes the popup (no callback) unless modal.
    void buttonCallback(platform::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override { }
    void registerWithTouchDispatcher() override { }
    bool onTouchBegan(platform::Touch* touch, platform::Event* event) override;

    // Lifecycle: entering builds the box (first entry only); the update plays the queue.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // State, for the screens that watch a popup and for tests.
    [[nodiscard]] bool isTyping() const { return m_typing; }
    // Plain mode: touches outside the buttons do not close it.
    [[nodiscard]] bool waitsForButtons() const { return m_buttons; }
    [[nodiscard]] bool isUsingXml() const { return m_useXml; }
    [[nodiscard]] int getUseKind() const { return m_useKind; }
    [[nodiscard]] bool isEntryDone() const { return m_entryDone; }
    [[nodiscard]] bool isQueueRunning() const { return m_queueRunning; }
    [[nodiscard]] QbMsg* getCurrentMsg() const { return m_currentMsg.get(); }
    [[nodiscard]] int getCurrentIndex() const { return m_currentIndex; }
    [[nodiscard]] const std::vector<platform::RefPtr<QbMsg>>& getMsgList() const { return m_msgs; }
    [[nodiscard]] int getButtonCount() const { return m_buttonCount; }

    [[nodiscard]] std::string describe() const override { return describeAs("PopMsgLayer"); }

protected:
    ~PopMsgLayer() override;

private:
    // Box building on entry (PopMsgLayerLayout.cpp).
    void buildBox();
    void placeBackground(float width, float height);
    void layoutButtons(float width);
    void placeText(float width, float height, float titleHeight);
    void runEntryAnimation(float height);
    [[nodiscard]] std::string joinedDisplayTexts(const std::string& separator) const;

    // The queue (PopMsgLayerTyping.cpp).
    void startMessage(QbMsg* msg);
    void typeStep(QbMsg* msg);
    void stopQueue();
    [[nodiscard]] bool isLastMsg() const;

    // Calls back with the node (a bare node carrying the tag, for the tag form); true
    // when this popup is still alive afterwards, so the caller may go on with it.
    bool callBack(platform::Node* node);
    bool callBackWithTag(int tag);
    void advanceBattle() const;

    bool m_typing = true;
    bool m_buttons = true;
    int m_closeTag = 0;
    bool m_entryDone = false;
    int m_result1 = 0;
    int m_result2 = 0;
    int m_btnTextRaise = 2;
    int m_btnBottom = 20;
    std::string m_headPic;
    int m_marginLeft = 0;
    int m_marginTop = 0;
    int m_marginRight = 0;
    int m_alignX = 0;
    int m_alignY = 0;
    int m_posX = 0;
    int m_posY = 0;
    int m_showSpeed = 4;
    platform::Color3B m_titleColor { 0, 0, 0 };
    platform::Color3B m_textColor { 0, 0, 0 };
    Callback m_callback;
    platform::RefPtr<platform::Menu> m_menu;
    platform::RefPtr<platform::Sprite> m_background;
    platform::RefPtr<platform::Label> m_titleLabel;
    platform::RefPtr<platform::Label> m_contentLabel;
    bool m_typingActive = false;
    int m_typedCount = 0;
    std::vector<platform::RefPtr<QbMsg>> m_msgs;
    platform::RefPtr<QbMsg> m_currentMsg;
    int m_currentIndex = -1;
    bool m_queueRunning = false;
    int m_buttonCount = 0;
    int m_textAlignX = 0;
    int m_textAlignY = 0;
    int m_useKind = 0;
    int m_frameCounter = 0;
    int m_roleX = 0;
    int m_roleY = 0;
    int m_roleW = 0;
    int m_roleH = 0;
    bool m_useXml = false;
    platform::RefPtr<QbRichText> m_richText;
    int m_lineSpace = 2;

    platform::RefPtr<platform::EventListenerTouchOneByOne> m_touchListener;
    bool m_built = false;
    bool m_boxBelowFigure = false; // placement 7 put the box under the figure
    int m_showTextCount = 0;

    // Object id of each live popup by address, behind isAliveQB.
    static std::map<unsigned long long, std::uint64_t> s_objectIds;
};
