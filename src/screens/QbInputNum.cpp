// The quantity dialog: layout, the minus and plus buttons, the OK test and the answers.
#include "screens/QbInputNum.h"

#include "core/FieldList.h"
#include "core/PictureSprite.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/StringUtil.h"
#include "core/TextRows.h"
#include "model/QbEqu.h"
#include "model/QbFuncRecords.h"
#include "platform/ScaleTo.h"
#include "screens/ScreenParts.h"

namespace {

// These three formats are shared by the balance line and the total line, so a change of row alters
// both.
constexpr int kMoneyRow = 618;
constexpr int kOreRow = 1060;
constexpr int kDiamondRow = 1213;
constexpr int kUseMaxRow = 431;
// The texts chkInput puts into the message label when it refuses a number.
constexpr int kOutOfRangeRow = 1284;
constexpr int kShortMoneyRow = 1285;
constexpr int kShortOreRow = 1062;
constexpr int kShortDiamondRow = 1287;

constexpr platform::Color3B kYellow { 255, 255, 102 };
constexpr platform::Color3B kGreen { 0, 153, 51 };

} // namespace

QbInputNum* QbInputNum::create()
{
    return platform::createAutoreleased<QbInputNum>();
}

QbInputNum::~QbInputNum() = default;

bool QbInputNum::init()
{
    if (!PopupScreen::init())
        return false;
    m_bMenuEnabled = true;
    return true;
}

// Equipment mode needs both kind 3 and an item. With kind 3 and no item the dialog is laid out
// like an ordinary one, but still counts in money.
void QbInputNum::setEquData(QbEqu* equ)
{
    m_pEquData = equ;
}

void QbInputNum::onEnter()
{
    Layer::onEnter();
    // The layout is built from the values present at the first entry; values set later do not
    // rebuild it.
    if (!m_built) {
        m_built = true;
        build();
    }
}

// Counts bytes, not characters, so text in multi-byte characters shrinks sooner: 34 characters of
// three bytes make 102 and reach the second step. With base 22, a comment of 150 bytes gets size
// 19 and gap 7, one of 301 bytes size 16 and gap 3.
QbInputNum::CommentLayout QbInputNum::commentLayout(std::size_t bytes, float base, bool equipmentMode)
{
    if (equipmentMode || bytes <= 100)
        return { base, 10.0f };
    if (bytes <= 200)
        return { base - 3, 7.0f };
    if (bytes <= 300)
        return { base - 4, 5.0f };
    return { base - 6, 3.0f };
}

void QbInputNum::build()
{
    background() = pictureSprite("mg114.png");
    // Without the picture no widget is created. getNumber then reads 0, and the pointer tests in
    // the other methods keep them from using the missing widgets.
    if (!background())
        return;
    background()->setPosition(QbFunc::getCenterDesion());
    addChild(background().get(), 2);
    m_sizeBack = background()->getContentSize();
    m_posCenter = background()->getPosition();
    const float halfW = m_sizeBack.width / 2;
    const float halfH = m_sizeBack.height / 2;
    // Corners are counted from the middle with y growing upwards: a 300 x 200 picture centred at
    // (400, 240) has its left top at (250, 340) and its right bottom at (550, 140).
    m_posLeftTop = m_posCenter + platform::Vec2(-halfW, halfH);
    m_posRightTop = m_posCenter + platform::Vec2(halfW, halfH);
    m_posRightBottom = m_posCenter + platform::Vec2(halfW, -halfH);

    const bool equipment = isEquipmentMode();
    const float titleSize = QbFunc::getFFontSizeQB(22, 1);
    const float base = QbFunc::getFFontSizeQB(20, 1);
    const float rowSize = base + 2;
    const float buttonSize = base - 2;

    platform::Label* title = screens::makeLabel(
        QbFunc::getDataEnv(m_nTitleNo), titleSize, kYellow, { 0, 1 }, m_posLeftTop + platform::Vec2(10, -10));
    addChild(title, 3);
    // Starts empty and stands just right of the title, so its place follows the width of the title
    // text.
    m_pMsgLabel = screens::makeLabel({}, titleSize, platform::Color3B::White, { 0, 1 },
        title->getPosition() + platform::Vec2(title->getContentSize().width + 8, 0));
    m_pMsgLabel->setHorizontalAlignment(platform::TextHAlignment::Left);
    addChild(m_pMsgLabel.get(), 3);

    m_pMenu = platform::Menu::create();
    m_pMenu->setPosition({ 0, 0 });
    addChild(m_pMenu.get(), 3);

    // All four buttons share this handler; menuCallback tells them apart by tag.
    auto onPress = [this](platform::Ref* sender) { menuCallback(sender); };
    // In equipment mode OK and Cancel hang from the top right corner, otherwise they stand on the
    // bottom right one. The anchor changes with the corner so that the offsets point into the
    // panel.
    const platform::Vec2 okAnchor = equipment ? platform::Vec2(1, 1) : platform::Vec2(1, 0);
    const platform::Vec2 okPos
        = equipment ? m_posRightTop + platform::Vec2(-10, -40) : m_posRightBottom + platform::Vec2(-10, 6);
    platform::MenuItemSprite* ok = screens::frameButton(
        "btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", "btn_jiaowen_d_64_32.png", onPress);
    ok->setTag(kTagOk);
    ok->setAnchorPoint(okAnchor);
    ok->setPosition(okPos);
    // Use mode is tested first, so it decides the caption even when the kind is ore.
    const int okRow = isUseMode() ? 642 : (m_nKindFlag == kKindOre ? 1027 : 641);
    screens::addButtonCaption(ok, QbFunc::getDataEnv(okRow), buttonSize);
    m_pMenu->addChild(ok);
    platform::MenuItemSprite* cancel = screens::frameButton(
        "btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", "btn_jiaowen_d_64_32.png", onPress);
    cancel->setTag(kTagCancel);
    cancel->setAnchorPoint(okAnchor);
    // Measured from the right edge of OK: its width plus a space of 12 puts Cancel to its left.
    cancel->setPosition(okPos + platform::Vec2(-12 - ok->getContentSize().width, 0));
    screens::addButtonCaption(cancel, QbFunc::getDataEnv(TextRow::kNo), buttonSize);
    m_pMenu->addChild(cancel);

    // The base is cut to a whole number first, so 22.7 counts as 22 before the steps are taken
    // off.
    const CommentLayout comment
        = commentLayout(m_sGoodComment.size(), static_cast<float>(static_cast<int>(rowSize)), equipment);
    const float gap = comment.gap;
    auto caption = [&](int row, platform::Vec2 position) {
        platform::Label* label
            = screens::makeLabel(QbFunc::getDataEnv(row), rowSize, kYellow, { 0, 1 }, position);
        addChild(label, 3);
        return label;
    };
    // Values stand 55 to the right of their caption, on the same top edge.
    auto value = [&](platform::Label* of, const std::string& text, float size) {
        platform::Label* label
            = screens::makeLabel(text, size, kGreen, { 0, 1 }, of->getPosition() + platform::Vec2(55, 0));
        addChild(label, 3);
        return label;
    };
    // Both labels are anchored at their top left, so the next row starts at the upper one's y
    // minus its height and the gap: 300 with height 24 and gap 10 gives 266.
    auto below = [&](platform::Label* above, float height, float space) {
        return above->getPosition() + platform::Vec2(0, -height - space);
    };

    // From here each row is placed from the one above, so a long comment pushes quantity, total
    // and balance down with it.
    platform::Label* nameCaption
        = caption(1282, m_posLeftTop + platform::Vec2(15, equipment ? -40.0f : -50.0f));
    value(nameCaption, m_sGoodName, rowSize);
    platform::Label* commentCaption
        = caption(985, below(nameCaption, nameCaption->getContentSize().height, gap));
    m_pCommentLabel
        = value(commentCaption, equipment ? m_pEquData->getAblityPlusString() : m_sGoodComment, comment.size);
    // A fixed width with height 0 lets the text wrap and grow. It must be set before the quantity
    // row below reads the label's height.
    m_pCommentLabel->setDimensions(m_sizeBack.width - 85, 0);
    m_pCommentLabel->setHorizontalAlignment(platform::TextHAlignment::Left);

    platform::Label* quantityCaption
        = caption(1281, below(commentCaption, m_pCommentLabel->getContentSize().height, gap));
    m_pMinusBtn = screens::frameButton("btntopre.png", "btntoprep.png", "btntopred.png", onPress);
    m_pMinusBtn->setTag(kTagMinus);
    m_pMinusBtn->setAnchorPoint({ 0, 0.5f });
    // Minus button, number box and plus button are anchored at their left middle, so pictures of
    // different heights share one centre line.
    m_pMinusBtn->setPosition(
        quantityCaption->getPosition() + platform::Vec2(55, -quantityCaption->getContentSize().height / 2));
    m_pMenu->addChild(m_pMinusBtn.get(), 3);
    m_pNumBox = platform::EditBox::create(platform::Size(40, 30), "backi1.png");
    m_pNumBox->setAnchorPoint({ 0, 0.5f });
    m_pNumBox->setPosition(
        m_pMinusBtn->getPosition() + platform::Vec2(m_pMinusBtn->getContentSize().width + 10, 0));
    m_pNumBox->setDelegate(this);
    m_pNumBox->setFontColor(platform::Color3B::Black);
    m_pNumBox->setPlaceHolder("");
    m_pNumBox->setText("1");
    m_pNumBox->setMaxLength(2);
    m_pNumBox->setInputMode(platform::EditBox::InputMode::Numeric);
    m_pNumBox->setReturnType(platform::EditBox::KeyboardReturnType::Done);
    // The box starts read-only; setInputable opens it for typing.
    m_pNumBox->setEnabled(false);
    addChild(m_pNumBox.get(), 10);
    m_pPlusBtn = screens::frameButton("btntonext.png", "btntonextp.png", "btntonextd.png", onPress);
    m_pPlusBtn->setTag(kTagPlus);
    m_pPlusBtn->setAnchorPoint({ 0, 0.5f });
    m_pPlusBtn->setPosition(
        m_pNumBox->getPosition() + platform::Vec2(m_pNumBox->getContentSize().width + 10, 0));
    m_pMenu->addChild(m_pPlusBtn.get(), 3);

    platform::Label* totalCaption
        = caption(1283, below(quantityCaption, quantityCaption->getContentSize().height, gap));
    m_pTotalLabel = value(totalCaption, {}, rowSize);
    // Needs the box and both buttons, as it compares the box's number with the maximum.
    setUpDownEnable();
    if (isUseMode()) {
        // In use mode nothing is paid: the total row is created but hidden, and the balance row
        // below moves up into its place.
        totalCaption->setVisible(false);
        m_pTotalLabel->setVisible(false);
    } else {
        showTotalPrice();
    }

    platform::Label* above = isUseMode() ? quantityCaption : totalCaption;
    platform::Label* ownCaption = caption(225, below(above, above->getContentSize().height, gap));
    m_pOwnLabel = value(ownCaption, balanceText(), rowSize);

    // The gap here is 10 whatever the comment's length.
    platform::Label* canUseCaption
        = caption(1327, below(ownCaption, ownCaption->getContentSize().height, 10));
    m_pCanUseLabel = value(canUseCaption, {}, rowSize);
    if (equipment) {
        // Fills the label created just above, with either a text or a row of pictures.
        setCanUseList();
    } else {
        canUseCaption->setVisible(false);
        m_pCanUseLabel->setVisible(false);
    }

    setScale(0.0f, 1.0f);
    runAction(platform::ScaleTo::create(0.5f, 1.0f, 1.0f));
}

std::string QbInputNum::balanceText() const
{
    // Use mode comes before the kinds: it shows the largest usable number, not a currency.
    if (isUseMode())
        return QbFunc::formatChecked(QbFunc::getDataEnv(kUseMaxRow), { m_nMaxNum });
    const int kind = m_nKindFlag;
    if (kind == kKindMoney || kind == kKindEquipment)
        return QbFunc::formatChecked(QbFunc::getDataEnv(kMoneyRow), { shQbEvn.getIntegerForKey("ARMY_P1") });
    if (kind == kKindOre)
        return QbFunc::formatChecked(QbFunc::getDataEnv(kOreRow), { QbFunc::G_getOreNum(0) });
    if (kind >= kKindDiamonds)
        return QbFunc::formatChecked(
            QbFunc::getDataEnv(kDiamondRow), { shQbEvn.getIntegerForKey("ARMY_P6") });
    return {};
}

// Shows who can wear the item. "0" and a list without parts each have a text of their own; a list
// such as "1-3-12" becomes the pictures hd01_01.png, hd03_01.png and hd12_01.png side by side.
void QbInputNum::setCanUseList()
{
    const std::string list = m_pEquData->getCanList();
    if (list == "0") {
        m_pCanUseLabel->setString(QbFunc::getShownRow(1328));
        return;
    }
    const std::vector<std::string> parts = StringUtil::splitText(list, "-");
    if (parts.empty()) {
        m_pCanUseLabel->setString(QbFunc::getShownRow(1329));
        return;
    }
    // Items with eqid 1 get smaller heads set closer together. For a head 60 wide the step is 60 x
    // 0.42 + 5, cut to 30, against 60 x 0.54 + 18, cut to 50, for the others.
    const bool first = m_pEquData->getValueByName("eqid") == 1;
    const float scale = first ? 0.42f : 0.54f;
    const float spacing = first ? 5.0f : 18.0f;
    float x = 0;
    for (const std::string& part : parts) {
        platform::Sprite* head = QbFunc::getSpriteFromSpriteFrameCache(
            QbFunc::QbFormat("hd%02d01_01.png", FieldList::toInt(part)).c_str());
        // A missing picture leaves no hole, since x advances only after a head has been placed.
        if (!head)
            continue;
        head->setScale(scale);
        head->setAnchorPoint({ 0, 1 });
        head->setPosition({ x, 8 });
        m_pCanUseLabel->addChild(head, 2);
        x = static_cast<float>(static_cast<int>(x + head->getContentSize().width * scale + spacing));
    }
}

int QbInputNum::getNumber() const
{
    // The 0 for a missing box or unreadable text lies below the lowest allowed number, so chkInput
    // refuses it.
    return m_pNumBox ? FieldList::toInt(m_pNumBox->getText()) : 0;
}

void QbInputNum::setNumber(int n)
{
    if (m_pNumBox)
        m_pNumBox->setText(std::to_string(n));
}

void QbInputNum::setUpDownEnable()
{
    if (!m_pMinusBtn || !m_pPlusBtn)
        return;
    const int n = getNumber();
    // With a maximum of 1 or less there is nothing to step through and both buttons are off. With
    // a maximum of 5, minus is off at 1 and plus at 5.
    const bool range = m_nMaxNum > 1;
    m_pMinusBtn->setEnabled(range && n != 1);
    m_pPlusBtn->setEnabled(range && n != m_nMaxNum);
}

void QbInputNum::showTotalPrice()
{
    if (isUseMode() || !m_pTotalLabel)
        return;
    const int row
        = m_nKindFlag >= kKindDiamonds ? kDiamondRow : (m_nKindFlag == kKindOre ? kOreRow : kMoneyRow);
    // Widened before multiplying: 99 pieces at 50,000,000 make 4,950,000,000, more than a 32-bit
    // int holds.
    const long long total = static_cast<long long>(getNumber()) * m_nPrice;
    m_pTotalLabel->setString(QbFunc::formatChecked(QbFunc::getShownRow(row), { total }));
}

void QbInputNum::menuCallback(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (item == nullptr)
        return;
    const int n = getNumber();
    switch (item->getTag()) {
    case kTagMinus:
        // Tested here too, because setUpDownEnable switches minus off only at exactly 1.
        if (n < 2)
            return;
        setNumber(n - 1);
        break;
    case kTagPlus:
        // A number above the maximum is not raised further, even if the plus button is still
        // enabled.
        if (n >= m_nMaxNum)
            return;
        setNumber(n + 1);
        break;
    case kTagCancel:
        keyBackClicked();
        // Cancel and OK return at once: the answer may already have removed the dialog, so the
        // label updates at the end must not run for them.
        return;
    case kTagOk:
        toOK();
        return;
    default:
        return;
    }
    // A step changes the number, so the message about the former one goes and the buttons and the
    // total follow.
    m_pMsgLabel->setString({});
    setUpDownEnable();
    showTotalPrice();
}

void QbInputNum::editBoxTextChanged(platform::EditBox*, const std::string&)
{
    // The message belonged to the number before this edit.
    if (m_pMsgLabel)
        m_pMsgLabel->setString({});
    showTotalPrice();
}

// Range first, then balance. With a maximum of 5, a price of 300 and 1000 money, 6 is OutOfRange,
// 4 costs 1200 and is Short, and 3 costs 900 and passes. A cost equal to the balance also passes.
QbInputNum::Check QbInputNum::chkInput(int n)
{
    auto fail = [this](int row, Check result) {
        if (m_pMsgLabel)
            m_pMsgLabel->setString(QbFunc::getShownRow(row));
        return result;
    };
    // A maximum left at 0 refuses every number.
    if (n < 1 || n > m_nMaxNum)
        return fail(kOutOfRangeRow, Check::OutOfRange);
    const long long cost = static_cast<long long>(n) * m_nPrice;
    // Use mode spends no currency, so only the range counts there.
    if (!isUseMode()) {
        if (m_nKindFlag >= kKindDiamonds) {
            if (cost > shQbEvn.getIntegerForKey("ARMY_P6"))
                return fail(kShortDiamondRow, Check::Short);
        } else if (m_nKindFlag == kKindOre) {
            if (QbFunc::G_getOreNum(0) < cost)
                return fail(kShortOreRow, Check::Short);
        } else if (cost > shQbEvn.getIntegerForKey("ARMY_P1")) {
            return fail(kShortMoneyRow, Check::Short);
        }
    }
    if (m_pMsgLabel)
        m_pMsgLabel->setString({});
    return Check::Passed;
}

// Switches all the menu's buttons alike, minus and plus included. After enabling, setUpDownEnable
// has to run again to restore the limits at both ends.
void QbInputNum::setMenuEnabled(bool enabled)
{
    if (m_pMenu)
        QbFunc::setMenuChildrenEnable(m_pMenu.get(), enabled);
    m_bMenuEnabled = enabled;
}

void QbInputNum::setInputable(bool enabled)
{
    // Works only once build has created the box, and build creates it disabled; an earlier call
    // has no effect.
    if (m_pNumBox)
        m_pNumBox->setEnabled(enabled);
}

void QbInputNum::toOK()
{
    // Locked before the test, so a second tap or the back key cannot give another answer
    // meanwhile. When the number passes, the dialog stays locked.
    setMenuEnabled(false);
    const int n = getNumber();
    if (chkInput(n) == Check::Passed) {
        // Stored before the answer, so the owner finds the number in the slot when its callback
        // runs.
        QbFunc::setGInt(IntSlot::ChosenQuantity, n);
        closeQb(kAnswerOk);
        return;
    }
    setMenuEnabled(true);
    // Undoes the general enabling above for the button that has reached its limit.
    setUpDownEnable();
}

void QbInputNum::keyBackClicked()
{
    // While locked, an answer is already under way and the key is ignored.
    if (!m_bMenuEnabled)
        return;
    setMenuEnabled(false);
    closeQb(kAnswerCancel);
}

void QbInputNum::closeQb(int tag)
{
    answerOnce(tag);
}
