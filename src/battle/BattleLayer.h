// What every battle layer shares: the end callback, the ground, the opening refusal, the back key, the menus'
// visibility, the skill-name banner, the effect sprites, the talk bubbles and floating popups, the role
// sheets.
#pragma once

#include "battle/BattleRules.h"
#include "core/NodeCallback.h"
#include "model/PlayerV2.h"
#include "model/QbEffect.h"
#include "model/QbSkill.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PopMsgLayer;

// The base of the battle core (army and camp battles) and of the duel. The home scene creates a
// battle, sets its callback and adds it; every frame update() runs gaming(). battleOver calls the
// callback once with a node tagged 8 (won) or 9 (lost, left, or the report failed) and removes the
// layer. A battle that cannot start sets a refusal row on entry; its first frame leaves that
// message on the home scene and ends the battle.
//
// Hooks: what the battles do differently.
// - gaming(), exitBattle(): the state machine and the leave question;
// - refusalPopup(text): the popup of an opening refusal;
// - showEffEnd(node): an effect sprite's end;
// - roleActionEnd(node): a figure script's end (battle::FigureStep);
// - onBattleOver(): what the battle undoes at its end before the callback;
// - onStay(): what follows the answer to stay in the battle;
// - saveAllPlayerHpMp(withMax): the HP and MP a leaving battle saves.
// Parameters: the scene number, the popups' depth and whether leaving saves the canning values
// (constructor), the ground's place and tag (enterOnce), the effect sprites' scale, visibility and
// depth (initEffects), the skill panel's and the skill buttons' depths, and the buttons' lines
// (createSkillPanel, createSkillButtons).
//
// Main thread only.
class BattleLayer : public platform::Layer {
public:
    static constexpr int kTagWon = 8;
    static constexpr int kTagLost = 9;
    static constexpr int kTagSkillPanel = 9999;
    static constexpr int kTagNextPage = 503;
    static constexpr int kTagNextPageLabel = 5031;

    template <class T> void setCallbackFunc(T* target, void (T::*handler)(platform::Node*))
    {
        m_callback = bindNodeCallback(target, handler);
    }
    void setCallbackFunc(NodeCallback callback) { m_callback = std::move(callback); }

    // Layer.
    void onExit() override;
    void update(float dt) override;
    // The back key asks to leave (exitBattle), unless this frame's press closed a sheet.
    void keyBackClicked() override;
    void keyMenuClicked() override { }
    void registerWithTouchDispatcher() override { }
    virtual platform::Sprite* getSpriteBackGround() const { return m_background.get(); }
    virtual void setSpriteBackGround(platform::Sprite* sprite) { m_background = sprite; }
    virtual platform::Menu* getMenuButton() const { return m_skillMenu.get(); }
    virtual void setMenuButton(platform::Menu* menu) { m_skillMenu = menu; }

    virtual void gaming() = 0;
    virtual void exitBattle() = 0;
    // The leave question's answer: tag 1 leaves (HP and MP saved, the experience record kept, the
    // battle over); any other stays (onStay).
    void popButtonCallback(platform::Node* node);
    virtual void saveAllPlayerHpMp(bool withMax) = 0;
    virtual void showEffEnd(platform::Node* node) = 0;
    virtual void roleActionEnd(platform::Node* node) = 0;
    void battleOver();
    // Unloads the role sheets this battle loaded.
    void removePng();
    // Floating experience and status words over the battle.
    void showExpPlus(int x, int y, int exp, int side);
    void showBoji(int x, int y, int row, platform::Color3B colour);

    // A hit's effect in full: what it changes in the two figures, then the side's cure and its
    // cards, or every adjust cleared (side 0 the player acts). Nothing for a miss.
    void applyHitEffect(const battle::HitResult& hit, PlayerV2& attacker, PlayerV2& defender, int side);
    // The hit's status word, if any, over the figure it belongs to.
    void showHitWord(const battle::HitResult& hit, PlayerV2& attacker, PlayerV2& defender);
    // The battle's own parts of a hit: its side's cure, its adjust reset and its cards.
    virtual void doCure(int side) = 0;
    virtual void clearAllAdjust() = 0;
    virtual void updateProfileAll(int side) = 0;

protected:
    // leaveSavesCanning: whether leaving saves the canning values.
    BattleLayer(int sceneNumber, int popupZ, bool leaveSavesCanning);

    // init's head: the layer, the display speed, the scene number, the effect sheet once.
    [[nodiscard]] bool initBattle();
    // init's tail: no size, the back key (the home scene drops it while a battle is up), no
    // question asked, the state at 7 (the opening), the battle music.
    void finishInit(int& state);
    // onEnter's head: false when entered before; else the ground centred at `centre`, tagged 0
    // where asked.
    [[nodiscard]] bool enterOnce(platform::Vec2 centre, bool tagGround);
    // onEnter's tail: the opening scale and the frame update.
    void startEntrance();
    void refuse(int row) { m_nRefusalRow = row; }
    // Runs a pending refusal at the first frame: the message on the parent, the battle over; true
    // when it did.
    bool runRefusal();
    [[nodiscard]] virtual PopMsgLayer* refusalPopup(const std::string& text) = 0;
    virtual void onBattleOver() { }
    virtual void onStay() { }

    // A sprite of a picture file; an empty sprite when it cannot be read.
    [[nodiscard]] static platform::Sprite* backgroundSprite(const char* file);
    // A sprite of a cached frame with a centred label inside it, both hidden at z 3.
    void makeFramedLabel(const char* frame, platform::Vec2 anchor, platform::Vec2 position,
        platform::RefPtr<platform::Sprite>& sprite, platform::RefPtr<platform::Label>& label);
    // Loads a role's sprite sheet once; only a sheet this battle holds is unloaded at its end.
    void loadRoleBmp(int picture);
    // The figure of fighter place `place` of role list `code`, its sheet loaded: the VIP grade, the
    // tag, added at depth z, its values and HP taken from the record, reporting to roleActionEnd,
    // at normal scale, anchored at its left bottom. Null for an empty place or a record without a role.
    PlayerV2* makePlayerFigure(int place, int code, int vipGrade, int tag, int z);
    // The two effect sprites (ids 0 and 1), reporting to showEffEnd.
    void initEffects(float scale, bool hidden, int z);
    // The skill panel at the bottom left (tag 9999), hidden.
    void createSkillPanel(int z);
    // The five skill buttons (tags 0 to 4) in the skill menu, each given its lines and place by
    // decorate; the menu hidden at depth z.
    void createSkillButtons(int z, const platform::MenuItem::Callback& onPress,
        const std::function<void(platform::MenuItemSprite& button, int i)>& decorate);
    void setAllMenuVisible(bool show);
    void initSkillName();
    // The banner with the level and name of the figure's skill (side 0 the player's colour); hidden
    // with show false; nothing without the figure or the skill.
    void showSkillNameOf(const PlayerV2* figure, const std::vector<platform::RefPtr<QbSkill>>& skills,
        int side, int skillIndex, bool show);
    // A speech bubble (typing it out, or whole and waiting for a touch); false (and nothing
    // shown) without a figure or a text.
    bool talkBubble(PlayerV2* figure, const std::string& text, bool enemy, bool typing);
    // The battle's experience record kept and its total emptied; with saveCanning, the canning
    // values saved too.
    static void closeExpTotal(bool saveCanning);
    // The home scene's status line while a battle's report is out (row 504).
    static void showReportStatus();
    // A decided battle's totals closed and the home scene's status line hidden, before its result.
    static void closeBattleTotals();
    // Floating damage, onEnd called when it closes; false when it cannot be made.
    bool showBloodPopup(int x, int y, int damage, int side, NodeCallback onEnd);
    // Adds a popup (when there is one) at the battle's popup depth.
    void addPopup(PopMsgLayer* popup);
    // Adds the popup at the popup depth and starts its messages; false for none.
    bool startPopup(PopMsgLayer* popup);

    NodeCallback m_callback;
    platform::RefPtr<platform::Sprite> m_background;
    platform::RefPtr<platform::Menu> m_commandMenu;
    platform::RefPtr<platform::Menu> m_skillMenu;
    platform::RefPtr<platform::Sprite> m_skillPanel;
    std::array<platform::RefPtr<QbEffect>, 2> m_apEffect {};
    platform::RefPtr<platform::Sprite> m_skillNameFrame;
    platform::RefPtr<platform::Label> m_skillNameLabel;
    std::vector<int> m_anRoleBmp;
    int m_nBattleResult = -1;
    int m_nTurn = 0;
    bool m_bExitAsked = false;
    bool m_bEntered = false;
    bool m_bDecided = false;
    bool m_bOver = false;
    bool m_bReportFailed = false;
    // The frame in which a role sheet or the explanation closed: that frame's back key was theirs.
    std::uint64_t m_nSheetClosedFrame = UINT64_MAX;

private:
    int m_nSceneNumber;
    int m_nPopupZ;
    bool m_bLeaveSavesCanning;
    int m_nRefusalRow = 0;
};
