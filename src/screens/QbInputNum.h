// The quantity dialog: how many pieces of one good to buy or to use.
#pragma once

#include "core/PopupScreen.h"
#include "platform/EditBox.h"
#include "platform/EditBoxDelegate.h"
#include "platform/Geometry.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

#include <string>

class QbEqu;

// The owner creates it, sets the callback and the values below, and adds it as its own
// child (z 10); the layout is built when the dialog enters the scene. The number goes from 1
// to the maximum with the minus and plus buttons (typing only after setInputable(true)).
// OK tests the number (and, outside use mode, the balance of the currency kind) and, when
// it passes, leaves it in the chosen-quantity slot and answers tag 8; a failing test shows
// its text in the dialog, which stays open. Cancel and the back key answer tag 9. Each
// answer calls the owner with a fresh node of that tag, then the dialog removes itself.
// The dialog sends nothing to the server. Main thread only.
class QbInputNum : public PopupScreen, public platform::EditBoxDelegate {
public:
    static constexpr int kTagMinus = 9901;
    static constexpr int kTagPlus = 9902;
    static constexpr int kTagCancel = 9997;
    static constexpr int kTagOk = 9998;
    static constexpr int kAnswerOk = 8;
    static constexpr int kAnswerCancel = 9;

    // Currency kinds: 0 money, 2 ore 0, 3 equipment (money), 11 and above diamonds; 1 and
    // 4 to 10 show no balance but test the money.
    static constexpr int kKindMoney = 0;
    static constexpr int kKindOre = 2;
    static constexpr int kKindEquipment = 3;
    static constexpr int kKindDiamonds = 11;

    // What the OK test found.
    enum class Check { Passed, OutOfRange, Short };

    static QbInputNum* create();
    bool init() override;
    void onEnter() override;

    // Set before the dialog enters the scene.
    void setTitleNo(int row) { m_nTitleNo = row; }
    void setUseFlag(int flag) { m_nUseFlag = flag; }
    void setKindFlag(int kind) { m_nKindFlag = kind; }
    void setPrice(int price) { m_nPrice = price; }
    void setMaxNum(int maxNum) { m_nMaxNum = maxNum; }
    void setGoodId(const std::string& id) { m_sGoodId = id; }
    void setGoodName(const std::string& name) { m_sGoodName = name; }
    void setGoodComment(const std::string& comment) { m_sGoodComment = comment; }
    // Equipment mode (kind 3): the item whose bonuses and wearers are shown; retained.
    void setEquData(QbEqu* equ);

    void setInputable(bool enabled);
    // The menu, its items and whether the back key is honoured.
    void setMenuEnabled(bool enabled);
    void closeQb(int tag);
    void keyBackClicked() override;

    void menuCallback(platform::Ref* sender);
    void toOK();
    // The test of OK on the number n; writes the message label.
    Check chkInput(int n);
    void setUpDownEnable();
    void showTotalPrice();

    void editBoxEditingDidBegin(platform::EditBox*) override { }
    void editBoxEditingDidEnd(platform::EditBox*) override { }
    void editBoxTextChanged(platform::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(platform::EditBox*) override { }

    // The number as the box shows it; a text that is not a number reads as 0.
    [[nodiscard]] int getNumber() const;
    [[nodiscard]] bool isUseMode() const { return m_nUseFlag != 0; }
    [[nodiscard]] const std::string& getGoodId() const { return m_sGoodId; }
    [[nodiscard]] platform::Label* getMsgLabel() const { return m_pMsgLabel.get(); }
    [[nodiscard]] platform::Label* getTotalLabel() const { return m_pTotalLabel.get(); }
    [[nodiscard]] platform::Label* getOwnLabel() const { return m_pOwnLabel.get(); }
    [[nodiscard]] platform::Label* getCanUseLabel() const { return m_pCanUseLabel.get(); }
    [[nodiscard]] platform::Label* getCommentLabel() const { return m_pCommentLabel.get(); }
    [[nodiscard]] platform::EditBox* getNumBox() const { return m_pNumBox.get(); }
    [[nodiscard]] platform::MenuItemSprite* getMinusBtn() const { return m_pMinusBtn.get(); }
    [[nodiscard]] platform::MenuItemSprite* getPlusBtn() const { return m_pPlusBtn.get(); }
    [[nodiscard]] platform::Menu* getMenu() const { return m_pMenu.get(); }
    [[nodiscard]] bool isMenuEnabled() const { return m_bMenuEnabled; }
    // Comment font size and row gap for a comment of that many bytes (base size B).
    struct CommentLayout {
        float size;
        float gap;
    };
    [[nodiscard]] static CommentLayout commentLayout(std::size_t bytes, float base, bool equipmentMode);

    [[nodiscard]] std::string describe() const override { return describeAs("QbInputNum"); }

protected:
    ~QbInputNum() override;

private:
    void build();
    void setCanUseList();
    [[nodiscard]] std::string balanceText() const;
    [[nodiscard]] bool isEquipmentMode() const { return m_nKindFlag == kKindEquipment && m_pEquData; }
    void setNumber(int n);

    platform::RefPtr<platform::Menu> m_pMenu;
    bool m_bMenuEnabled = true;
    platform::RefPtr<platform::Label> m_pMsgLabel;
    platform::RefPtr<platform::EditBox> m_pNumBox;
    platform::RefPtr<platform::Label> m_pTotalLabel;
    platform::RefPtr<platform::Label> m_pOwnLabel;
    platform::RefPtr<platform::Label> m_pCanUseLabel;
    platform::RefPtr<platform::Label> m_pCommentLabel;
    platform::RefPtr<platform::MenuItemSprite> m_pMinusBtn;
    platform::RefPtr<platform::MenuItemSprite> m_pPlusBtn;
    int m_nTitleNo = 0;
    int m_nUseFlag = 0;
    int m_nKindFlag = 0;
    int m_nPrice = 0;
    int m_nMaxNum = 0;
    std::string m_sGoodId;
    std::string m_sGoodName;
    std::string m_sGoodComment;
    platform::RefPtr<QbEqu> m_pEquData;
    bool m_built = false;

    platform::Size m_sizeBack;
    platform::Vec2 m_posCenter;
    platform::Vec2 m_posLeftTop;
    platform::Vec2 m_posRightTop;
    platform::Vec2 m_posRightBottom;
};
