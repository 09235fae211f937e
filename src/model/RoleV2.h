// The role figure: a sprite that shows one role and carries its values, rules and step script.
#pragma once

#include "core/TaggedCallback.h"
#include "model/CombinAction.h"
#include "model/QbRDataPlus.h"
#include "model/QbRoleData.h"
#include "model/RoleFigureValues.h"
#include "model/RoleRules.h"
#include "platform/Animation.h"
#include "platform/FiniteTimeAction.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A figure is made empty (as a PlayerV2, the only kind ever created), filled once from
// the role table (setDataEnemy), from one of the army's records (setDataPlayerFromMem /
// setDataPlayerFromRoleData) or from another army's record (setDataEnemyFromRoleData),
// given its animations (setSprite) and then driven by its scene.
//
// Source record. A figure filled from the army's own record keeps (retains) that record
// and writes back into it (savePlayerData, savePlayerHpMp, the store flags of the
// rules), so an army sync that rebuilt the role arrays meanwhile cannot make it write
// into another role. Enemy figures keep no record and never write anything back.
//
// Time. The delayed attack and defence sounds count game time (Director::getGameTimeMs),
// so they follow frames exactly when tests step them.
//
// The script's end callback is a TaggedCallback (main thread; its target is not retained).
//
// Values. The role values and the derived ones are the figure's RoleFigureValues base, public,
// as the battles and role screens read and write them directly. The rules are RoleRules'
// functions over that base; the members below of the design's names forward to them and add
// the write-through to the source record, the store and the experience totals.
class RoleV2 : public platform::Sprite, public RoleFigureValues {
public:
    using EndCallback = TaggedCallback::Function;

    static constexpr int kDirFront = 0;
    static constexpr int kDirBack = 1;
    static constexpr int kDirLeft = 2;
    static constexpr int kDirRight = 3;
    static constexpr int kDefaultEndTag = 20;

    bool init() override;
    // Back to the defaults of the values named by the game (see the source for the list);
    // texts, enemy flag, list code, VIP flag, battle mark, animations, script and gains stay.
    void initData();

    // Filling.
    // Enemy from row `row` of the role table, levelled up to `level`.
    void setDataEnemy(int row, int level, bool buildSprite);
    // The record at `index` of the list the code names (QbFunc::getRoleListByCode); an
    // index outside the list leaves the figure as it was and without a source record.
    void setDataPlayerFromMem(int index, int listCode, bool buildSprite);
    void setDataPlayerFromRoleData(QbRoleData* record, bool buildSprite);
    void setDataEnemyFromRoleData(QbRoleData* record, bool buildSprite);
    // The source record; null for enemies and figures never filled from a record.
    [[nodiscard]] QbRoleData* getRoleData() const { return m_pRoleData.get(); }

    // The seven animations and the size for the picture number and level stage (frames
    // "%02d%02d_%02d.png" from the sprite-frame cache; a missing frame keeps its time
    // slot and shows nothing new), then the scales.
    void setSprite();
    void initScaleRateByBmpNo();

    // Writing back (nothing without a source record).
    void savePlayerData(bool store);
    void savePlayerHpMp(bool withMax);
    // Into the record at the figure's index of G_aRoleDataTemp (nothing outside it).
    void savePlayerHpMpTemp(bool withMax);

    // Small accessors.
    // The display name is the node's name.
    using platform::Node::setName;
    void setName(const char* text) { platform::Node::setName(text ? text : ""); }
    int setRegDate(const char* text);
    [[nodiscard]] const std::string& getRegDate() const { return m_sRegDate; }
    void setSkillList(const char* text, bool store);
    [[nodiscard]] const std::string& getSkillList() const { return m_sSkillList; }
    [[nodiscard]] int getWidthQB() const { return m_nWidth; }
    [[nodiscard]] int getHeightQB() const { return m_nHeight; }
    float setScaleAG(float value);
    // Bottom-left corner: position less anchor x bounding-box size in whole pixels.
    [[nodiscard]] platform::Vec2 getLeftBottomPos() const;
    [[nodiscard]] int getLeftBottomPosX() const;
    [[nodiscard]] int getLeftBottomPosY() const;
    [[nodiscard]] std::string getPlusString() const;
    void initPlusRData();
    [[nodiscard]] const QbRDataPlus& getRDataPlus() const { return *m_pRDataPlus; }
    void initEquPlus();

    // Actions (an action already shown in the same direction is not restarted).
    void idle();
    void knee();
    void halfAttack();
    void attack(bool battleScale);
    void defence();
    void hit();
    void resist();
    // One direction: its mirroring and state code, without changing direction or scale.
    void idleFront() { playAnim(Anim::Idle, kDirFront); }
    void idleBack() { playAnim(Anim::Idle, kDirBack); }
    void idleLeft() { playAnim(Anim::Idle, kDirLeft); }
    void idleRight() { playAnim(Anim::Idle, kDirRight); }
    void kneeLeft() { playAnim(Anim::Knee, kDirLeft); }
    void kneeRight() { playAnim(Anim::Knee, kDirRight); }
    void halfAttackFront() { playAnim(Anim::HalfAttack, kDirFront); }
    void halfAttackBack() { playAnim(Anim::HalfAttack, kDirBack); }
    void halfAttackLeft() { playAnim(Anim::HalfAttack, kDirLeft); }
    void halfAttackRight() { playAnim(Anim::HalfAttack, kDirRight); }
    void attackFront() { playAnim(Anim::Attack, kDirFront); }
    void attackBack() { playAnim(Anim::Attack, kDirBack); }
    void attackLeft() { playAnim(Anim::Attack, kDirLeft); }
    void attackRight() { playAnim(Anim::Attack, kDirRight); }
    void defenceFront() { playAnim(Anim::Defence, kDirFront); }
    void defenceBack() { playAnim(Anim::Defence, kDirBack); }
    void defenceLeft() { playAnim(Anim::Defence, kDirLeft); }
    void defenceRight() { playAnim(Anim::Defence, kDirRight); }
    void hitFront() { playAnim(Anim::Hit, kDirFront); }
    void hitBack() { playAnim(Anim::Hit, kDirBack); }
    void hitLeft() { playAnim(Anim::Hit, kDirLeft); }
    void hitRight() { playAnim(Anim::Hit, kDirRight); }
    void resistFront() { playAnim(Anim::Resist, kDirFront); }
    void resistBack() { playAnim(Anim::Resist, kDirBack); }
    void resistLeft() { playAnim(Anim::Resist, kDirLeft); }
    void resistRight() { playAnim(Anim::Resist, kDirRight); }
    void setDirection(int direction);
    // Faces the cell, then idles.
    void setDirection(platform::Vec2 cell);
    // Ends of the animations: mark the current script step done (then idle).
    void actionFinished();
    void actionFinishedWithOutIdle();
    void attackSound();
    void defenceSound();

    // Scale.
    void setScaleNormal();
    void setScaleBattle();
    void setScaleQO();
    void setScalePoint();
    void setScaleDefense() { }
    void plusScaleN(float factor);

    // Walking, 4 pixels a frame, x first.
    void walkTo(int x, int y);
    void walking();
    void walkingCell();
    void setPosByCell(int cx, int cy);

    // Step script.
    void addCombiAction(int kind, int a, int b, int c);
    void startCombiAction();
    void stopCombiAction();
    void clearCombiActionList();
    void finishCombiAction();
    void doCombiAction();
    void setCallbackFunc(EndCallback callback) { m_callback.set(std::move(callback)); }
    template <class T> void setCallbackFunc(T* target, void (T::*member)(platform::Node*))
    {
        m_callback.set(target, member);
    }
    void setCombiTag(int tag) { m_nCombiTag = tag; }
    [[nodiscard]] int getCombiTag() const { return m_nCombiTag; }
    void exeCallBackFunc();
    void idleWithCallBack();
    [[nodiscard]] bool isCombiRunning() const { return m_bCombiRunning; }
    [[nodiscard]] int getCombiIndex() const { return m_nCombiIndex; }
    [[nodiscard]] std::size_t getCombiActionCount() const { return m_aCombiActions.size(); }

    // Script, walking, then the delayed sounds.
    void update(float dt) override;
    // Adds the caption, the figure's name, as the player reads it.
    [[nodiscard]] std::string describe() const override;

    // Experience and levels. A level-up's gains raise an ability to at most kAbilityCap
    // (9999), the cap the role record sets for the abilities the figure raises; a value
    // already above it is kept. The table gains of the type are read once per m_nOldID.
    [[nodiscard]] int GetLevelExp(int level) const;
    int chkLevelUp();
    bool levelUp(bool randomTechnique, int vipFlag);
    [[nodiscard]] bool isFullLevel() const;
    [[nodiscard]] int GetAllowLevel(int level) const;
    int plusExp(int n, bool inBattle);

    // Derived values.
    void setAb(bool refill);
    // value x (1 + 0.05 x technique level) rounded up, for technique slot + 1 at level 1 to 9.
    [[nodiscard]] int CalPower(int value, int slot) const;
    // Ability type 0 MP, 1 attack ... 8 luck, 9 HP; at least 1.
    [[nodiscard]] int getBattlePower(int type) const;
    void setBattleAdjust(int type, int percent);
    void initBattleAdjust();
    [[nodiscard]] int getSkinPlus() const;

    // Equipment.
    void caluEquPlus();
    void caluEquPlusEnemy();
    [[nodiscard]] int getValueOnlyEqu(int type) const;
    [[nodiscard]] int getValueWithEqu(int type) const;
    std::string getEquPlusString();
    void addEquExp(int n);

    // Training, skills, counters (indices outside their ranges change nothing).
    int plusSingleExp(int index, int n);
    [[nodiscard]] int getSingleTimesNeed(int index) const;
    [[nodiscard]] bool isCanSingleUp(int index) const;
    void checkSingleExp();
    int plusSingleAbility(int type, int n, bool store);
    void plusSingleExpTotal(int n);
    int plusSkillCount(int index, int n);
    [[nodiscard]] int getSkillCount(int index) const;
    [[nodiscard]] int getSkillLv(int index) const;
    [[nodiscard]] int getDamagePlusBySkillLv(int index) const;
    int plusMingSheng(int n);
    int plusWin(int n);
    int plusFail(int n);
    int healthHp();
    void recoverHp(int n, bool store);
    void recoverMp(int n, bool store);

    // Kind, pin, VIP flag and texts.
    void setPin(int pin, bool store);
    void setVipFlag(int flag, bool store);
    [[nodiscard]] int getVipFlag() const { return m_nVipFlag; }
    [[nodiscard]] std::string getKindName() const;
    [[nodiscard]] std::string getLvKindName(bool plain) const;
    [[nodiscard]] std::string getKezhiString() const;
    [[nodiscard]] std::string getDiKangString() const;

    // The action state, for scenes and tests.
    [[nodiscard]] int getActionState() const { return m_nActionState; }
    [[nodiscard]] int getWalkState() const { return m_nWalkState; }

    // Origin: the source record's place.
    int m_nIndex = -1; // index of the source record in its list; -1 without one
    int m_nListCode = 0; // list code of the source record's list

    // Display.
    int m_nWidth = 0;
    int m_nHeight = 0;
    float m_fScaleNormal = 1.0f;
    float m_fScaleBattle = 1.0f;
    float m_fScaleHalf = 1.0f;
    float m_fScalePlus = 1.0f;
    float m_fScaleAG = 1.0f;
    int m_nDirection = kDirFront;

protected:
    RoleV2();
    ~RoleV2() override;

private:
    enum class Anim { Idle, HalfAttack, Attack, Defence, Knee, Hit, Resist };
    static constexpr int kAnimCount = 7;
    static constexpr std::int64_t kNoTime = -1;

    // Shows the animation for a direction unless that state already shows; false when skipped.
    bool playAnim(Anim anim, int direction);
    void finishWithoutAnimation(Anim anim);
    void faceCell(int tx, int ty);
    // One walking frame toward goal, (dx, dy) off: along x while beyond reach, then y, else arrive.
    void walkFrame(platform::Vec2 goal, float dx, float dy, float reach);
    void startStep(CombinAction& step);
    void markStepDone();
    void playDelayedSounds();
    [[nodiscard]] bool stepCarriesEffect() const;
    [[nodiscard]] static std::int64_t nowMs();

    // The record's values (RoleRules::fillFromRecord), its texts, and the animations when asked.
    void fillOwnValues(const QbRoleData& record, bool withTypeValues, bool buildSprite);
    // The level gains of the figure's type, read once for its m_nOldID and kept.
    const RoleLevelGains& levelGains();
    void writeBack(const char* name, int value);
    // Current HP and MP, at least 0, and with the flag the maxima, into a record.
    void writeHpMp(QbRoleData& record, bool withMax) const;

    std::string m_sRegDate;
    std::string m_sSkillList;
    platform::RefPtr<QbRoleData> m_pRoleData;
    platform::RefPtr<QbRDataPlus> m_pRDataPlus;

    // Built once by setSprite and re-run for the figure's life.
    std::array<platform::RefPtr<platform::Animation>, kAnimCount> m_apAnimation;
    std::array<platform::RefPtr<platform::FiniteTimeAction>, kAnimCount> m_apAction;
    int m_nActionState = 0;

    platform::Vec2 m_ptWalkTarget;
    int m_nWalkState = 0;
    float m_fWalkStep = 4.0f;
    std::int64_t m_lnAttackStartMs = kNoTime;
    std::int64_t m_lnDefenceStartMs = kNoTime;
    // Whether the step current at the attack or defence start carried an effect number.
    bool m_bAttackSilent = false;
    bool m_bDefenceSilent = false;

    std::vector<platform::RefPtr<CombinAction>> m_aCombiActions;
    platform::RefPtr<CombinAction> m_pCurCombiAction;
    int m_nCombiIndex = -1;
    bool m_bCombiRunning = false;
    TaggedCallback m_callback;
    int m_nCombiTag = 0;
    bool m_bIdleCallbackDone = false;

    RoleLevelGains m_levelGains;
    int m_nGainsRow = -1; // the row m_levelGains was read for
};
