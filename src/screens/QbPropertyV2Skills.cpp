// The property sheet's skill page (all skills of the role's kind, four a page) and its defence-skill set.
#include "core/CsvUtil.h"
#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"
#include "screens/PropertyRequests.h"
#include "screens/QbPropertyV2.h"
#include "screens/ScreenParts.h"

namespace {

// Passed to QbFunc::getEnvFileName to find the table that readSkillToArray loads.
constexpr int kSkillTable = 4;
// Four buttons make a grid of two columns and two rows. The layout in createZhaoShiBtn and the
// index sum in setSkillToBtn both depend on this number.
constexpr int kSkillsPerPage = 4;

// These four rows are the status texts that m_pSheFangTitle shows while the defence slots are
// stepped and saved.
constexpr int kHelpRow = 89;
constexpr int kSavedRow = 90;
constexpr int kWaitingRow = 477;
constexpr int kSaveFailedRow = 487;

// Type text row and colour of a skill type.
struct SkillType {
    int row;
    platform::Color3B colour;
};
// Types 1 and 6 share one row and colour. A type other than 1, 2, 3 or 6, including 0 or a
// negative number, falls through to row 67, so an unknown type still gets a text.
SkillType skillType(int type)
{
    if (type == 1 || type == 6)
        return { 64, { 255, 255, 255 } };
    if (type == 2)
        return { 65, { 102, 255, 255 } };
    if (type == 3)
        return { 66, { 153, 255, 153 } };
    return { 67, { 153, 255, 153 } };
}

// Gives null for a null node, a missing tag or a child that is not a label.
platform::Label* childLabel(platform::Node* node, int tag)
{
    return node ? dynamic_cast<platform::Label*>(node->getChildByTag(tag)) : nullptr;
}

} // namespace

// The order matters: the skills are read first because setSkillToBtn fills the buttons from
// m_aSkill, and the buttons must exist before they can be filled. The finished page starts hidden.
void QbPropertyV2::createZhaoShi()
{
    readSkillToArray();
    createZhaoShiBtn();
    setSkillToBtn();
    showZhaoShiVisibleQB(false);
}

// Builds m_aSkill from the table rows whose first cell matches the role's skill kind, in table
// order. That order is a contract: the defence slots store positions in this list, so sorting or
// filtering it differently would make saved slots name other skills.
void QbPropertyV2::readSkillToArray()
{
    // Clearing comes before the checks, so a missing table or role leaves an empty list instead of
    // the previous role's skills.
    m_aSkill.clear();
    CsvUtil* csv = QbFunc::getCsv();
    if (!csv || !m_pRole)
        return;
    const CsvUtil::Table& table = csv->table(QbFunc::getEnvFileName(kSkillTable));
    const int language = QbFunc::getGInt(IntSlot::Language);
    // Name and comment have a column that depends on the language; the other columns are the same
    // for every language.
    const int nameColumn = skillNameColumn(language);
    const int commentColumn = skillCommentColumn(language);
    const std::string kind = std::to_string(m_pRole->m_nSkillKind);
    auto number = [&](std::size_t row, int column) { return FieldList::toInt(table.cell(row, column)); };
    // Starts at 1, so row 0 is never taken for a skill.
    for (std::size_t row = 1; row < table.rowCount(); ++row) {
        // The kind is compared as text, not as a number: for kind 3 the cell must be exactly "3",
        // and "03" would not match.
        if (table.cell(row, 0) != kind)
            continue;
        platform::RefPtr<QbSkill> skill(new QbSkill());
        // The RefPtr holds its own reference, so the one that came from new is given up here.
        // Without this the skill would outlive m_aSkill.
        skill->release();
        skill->m_nMinLv = number(row, 1);
        skill->m_nMaxLv = number(row, 2);
        skill->setName(table.cell(row, nameColumn));
        skill->m_nPower = number(row, 4);
        skill->m_nSpeedPlus = number(row, 5);
        skill->m_nHitPlus = number(row, 6);
        skill->m_nCritPlus = number(row, 7);
        skill->m_nSkillValue8 = number(row, 8);
        skill->m_nMpCost = number(row, 9);
        skill->setComment(table.cell(row, commentColumn));
        skill->m_nType = number(row, 11);
        skill->m_nEffKind = number(row, 12);
        skill->m_nElement = number(row, 13);
        m_aSkill.push_back(skill);
    }
    // The pager works out its pages from this count, so it has to follow any change to m_aSkill.
    m_skillPages.state().itemCount = static_cast<int>(m_aSkill.size());
}

// Creates four empty buttons with their labels; setSkillToBtn later writes the texts. Labels are
// found again by tag, so the tags given here and the ones looked up there must stay in step.
void QbPropertyV2::createZhaoShiBtn()
{
    m_pSkillMenu = platform::Menu::create();
    const float d = QbFunc::getFFontSizeQB(23, 1);
    const int e = static_cast<int>(m_sizeBack.width * 0.5f + 25);
    for (int k = 0; k < kSkillsPerPage; ++k) {
        // The same picture serves all three states, because setSkillToBtn keeps these buttons
        // disabled and they should not look greyed out.
        platform::MenuItemSprite* button = screens::frameButton("btntool.png", "btntool.png", "btntool.png",
            [this](platform::Ref* sender) { buttonCallbackZhaoShi(sender); });
        button->setTag(kTagFirstSkill + k);
        const platform::Size size = button->getContentSize();
        const float w = size.width;
        const float h = size.height;
        // Label tags are the base plus ten for each button, so button 2 holds 121 to 125. A wide
        // label takes the button's width with height 0, which lets long text wrap and grow in
        // height.
        auto add = [&](int tag, platform::Label* label, bool wide, platform::TextHAlignment align) {
            if (wide) {
                label->setDimensions(w, 0);
                label->setHorizontalAlignment(align);
            }
            button->addChild(label, 1, tag + 10 * k);
        };
        add(101, screens::makeLabel({}, d + 3, { 255, 255, 0 }, { 0.5f, 0.5f }, { w / 2, h / 2 + 25 }), false,
            platform::TextHAlignment::Center);
        add(102, screens::makeLabel({}, d - 6, platform::Color3B::White, { 0, 1 }, { 0, h / 2 + 5 }), true,
            platform::TextHAlignment::Center);
        add(103, screens::makeLabel({}, d - 6, { 255, 204, 204 }, { 0, 1 }, { 0, h / 2 - 16 }), true,
            platform::TextHAlignment::Center);
        add(104, screens::makeLabel({}, d - 6, { 255, 204, 102 }, { 0, 1 }, { 0, h / 2 - 40 }), true,
            platform::TextHAlignment::Center);
        add(105, screens::makeLabel({}, d - 7, { 255, 255, 204 }, { 0, 1 }, { 4, h - 4 }), true,
            platform::TextHAlignment::Left);
        const int wi = static_cast<int>(w);
        const int hi = static_cast<int>(h);
        button->setAnchorPoint({ 0, 1 });
        // k % 2 picks the column and k / 2 the row. Button 3 therefore stands in the second
        // column, at x = e + wi + 1, and in the second row, at y = -102 - (hi + 1), with a gap of
        // one unit between neighbours.
        button->setPosition(m_posLeftTop
            + platform::Vec2(static_cast<float>(k % 2 == 0 ? e : e + wi + 1),
                static_cast<float>(-102 - (hi + 1) * (k / 2))));
        m_pSkillMenu->addChild(button);
    }
    m_pSkillMenu->setPosition({ 0, 0 });
    addChild(m_pSkillMenu.get(), 7);

    // Both page buttons share one handler, which tells them apart by tag.
    auto onPage = [this](platform::Ref* sender) { menuSkillCallback(sender); };
    m_skillPages.build(this, pageLook(d - 4), onPage, onPage);
}

// Redraws the four buttons for the current page. Call it after any change to the page number or to
// m_aSkill; before createZhaoShiBtn has run it does nothing.
void QbPropertyV2::setSkillToBtn()
{
    if (!m_pSkillMenu)
        return;
    const int page = m_skillPages.state().pageNo;
    for (int k = 0; k < kSkillsPerPage; ++k) {
        auto* button = dynamic_cast<platform::MenuItem*>(m_pSkillMenu->getChildByTag(kTagFirstSkill + k));
        if (!button)
            continue;
        // Page numbers start at 1: page 2 with k = 1 gives 4 * 1 + 1 = 5, the sixth skill. The sum
        // is made in long long so that a large page number cannot overflow, and the range check
        // below then turns a bad index into an empty button.
        const long long i = static_cast<long long>(kSkillsPerPage) * (page - 1) + k;
        const QbSkill* skill = i >= 0 && i < static_cast<long long>(m_aSkill.size())
            ? m_aSkill[static_cast<std::size_t>(i)].get()
            : nullptr;
        auto label = [&](int tag) { return childLabel(button, tag + 10 * k); };
        // The buttons are for reading, so they stay disabled whether or not they hold a skill.
        button->setEnabled(false);
        if (!skill) {
            for (int tag : { 101, 102, 103 })
                label(tag)->setString({});
            // The last page may have fewer than four skills; the buttons left over are hidden, and
            // shown again when a later redraw has a skill for them.
            button->setVisible(false);
            continue;
        }
        const SkillType type = skillType(skill->m_nType);
        label(101)->setString(skill->getName());
        label(102)->setString(QbFunc::formatChecked(QbFunc::getShownRow(1322),
            { QbFunc::get5XingName(skill->m_nElement, false), QbFunc::getDataEnv(type.row) }));
        label(102)->setColor(type.colour);
        label(103)->setString(QbFunc::shownText(
            QbFunc::formatChecked(QbFunc::getDataEnv(1321), { skill->m_nPower, skill->m_nMpCost })));
        label(104)->setString(skill->getComment());
        label(105)->setString(QbFunc::formatChecked(QbFunc::getShownRow(1330), { skill->m_nMinLv }));
        button->setVisible(true);
    }
    setSkillPageNoInfo();
}

void QbPropertyV2::setSkillPageNoInfo()
{
    m_skillPages.refresh();
}

// Moves one page at most and stays within the ends: forward needs canGoNext, back needs a page
// above 1. Any other press returns without a redraw.
void QbPropertyV2::menuSkillCallback(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item)
        return;
    PageState& pages = m_skillPages.state();
    if (item->getTag() == kTagToolNext && pages.canGoNext())
        ++pages.pageNo;
    else if (item->getTag() == kTagToolPre && pages.pageNo > 1)
        --pages.pageNo;
    else
        return;
    setSkillToBtn();
}

// Must run after readSkillToArray. The slots take their names from m_aSkill, and with an empty
// list setSheFangToBtn would set every slot to 0.
void QbPropertyV2::createSheFangUI()
{
    readSheFangToArray();
    createSheFangBtn();
    initSheFangToAllBtn();
    showSheFangVisibleQB(false);
}

// Each slot holds a position in m_aSkill counted from 1, with 0 for an empty slot. m_aSheFangSaved
// keeps the last stored state beside the one being edited. With no role the slots are read from an
// empty list.
void QbPropertyV2::readSheFangToArray()
{
    m_aSheFang = defence::readSlots(m_pRole ? m_pRole->getSkillList() : std::string());
    m_aSheFangSaved = m_aSheFang;
}

// A slot number out of range gives null instead of reading past the array.
platform::Label* QbPropertyV2::getSheFangName(int slot) const
{
    return slot >= 0 && slot < defence::kSlotCount ? m_aSheFangName[static_cast<std::size_t>(slot)].get()
                                                   : nullptr;
}

// Builds the save button, then for each slot a frame with its caption and name label and the two
// step buttons beside it. The name labels are also kept in m_aSheFangName so that setSheFangToBtn
// can reach them without a tag search.
void QbPropertyV2::createSheFangBtn()
{
    const float f = QbFunc::getFFontSizeQB(23, 1);
    const float g = static_cast<float>(static_cast<int>(m_sizeBack.width * 0.5f + 85));
    m_pSheFangMenu = platform::Menu::create();
    // Shared by the save button and the slot frames, but buttonCallbackSheFang reacts to the save
    // tag alone, so pressing a frame does nothing.
    auto onSlot = [this](platform::Ref* sender) { buttonCallbackSheFang(sender); };
    platform::MenuItemSprite* save
        = screens::frameButton("btn_shefang.png", "btn_shefang_p.png", "btn_shefang_d.png", onSlot);
    save->setTag(kTagDefenceSave);
    save->setAnchorPoint({ 0, 0 });
    save->setPosition(m_posLeftBottom + platform::Vec2(g, 15));
    screens::addButtonCaption(save, QbFunc::getDataEnv(1058), f - 2, { 255, 255, 0 });
    m_pSheFangMenu->addChild(save);
    for (int s = 0; s < defence::kSlotCount; ++s) {
        platform::MenuItemSprite* slot
            = screens::frameButton("btn_shefang_p.png", "btn_shefang_p.png", "btn_shefang_p.png", onSlot);
        slot->setTag(kTagFirstDefenceSlot + s);
        const platform::Size size = slot->getContentSize();
        const int h = static_cast<int>(size.height);
        slot->setAnchorPoint({ 0, 1 });
        // Slots run downwards with a gap of 3: for a frame 40 high, slot 2 has its top at -91 - 2
        // * 43 = -177.
        slot->setPosition(m_posLeftTop + platform::Vec2(g, static_cast<float>(-91 - s * (h + 3))));
        // The caption counts from 1 while s counts from 0. Its right edge is anchored at x = -5,
        // so it stands outside the frame, to the left.
        slot->addChild(screens::makeLabel(QbFunc::formatChecked(QbFunc::getDataEnv(88), { s + 1 }), f - 2,
                           { 255, 255, 0 }, { 1, 0.5f }, { -5, size.height / 2 }),
            1, 7201 + 10 * s);
        platform::Label* name = screens::makeLabel(
            {}, f - 2, platform::Color3B::White, { 0.5f, 0.5f }, { size.width / 2, size.height / 2 });
        slot->addChild(name, 1, 7202 + 10 * s);
        m_aSheFangName[static_cast<std::size_t>(s)] = name;
        m_pSheFangMenu->addChild(slot);

        platform::MenuItemSprite* pre = screens::frameButton("btntopre.png", "btntoprep.png", "btntopred.png",
            [this](platform::Ref* sender) { buttonCallbackSheFangPre(sender); });
        pre->setTag(kTagFirstDefencePre + s);
        pre->setAnchorPoint({ 0, 0.5f });
        // The slot is anchored at its top left corner, so half its height is taken off to centre
        // the step button beside it. The next button is then placed from this one, and moving the
        // slot moves both.
        pre->setPosition(slot->getPosition() + platform::Vec2(size.width + 5, -size.height / 2));
        m_pSheFangMenu->addChild(pre);
        platform::MenuItemSprite* next = screens::frameButton("btntonext.png", "btntonextp.png",
            "btntonextd.png", [this](platform::Ref* sender) { buttonCallbackSheFangNext(sender); });
        next->setTag(kTagFirstDefenceNext + s);
        next->setAnchorPoint({ 0, 0.5f });
        next->setPosition(pre->getPosition() + platform::Vec2(pre->getContentSize().width + 5, 0));
        m_pSheFangMenu->addChild(next);
    }
    m_pSheFangMenu->setPosition({ 0, 0 });
    addChild(m_pSheFangMenu.get(), 7);
    m_pSheFangTitle = screens::makeLabel({}, f - 3, platform::Color3B::White, { 0, 1 },
        m_posLeftTop + platform::Vec2(m_sizeBack.width * 0.5f + 25, -42));
    m_pSheFangTitle->setDimensions(300, 0);
    m_pSheFangTitle->setHorizontalAlignment(platform::TextHAlignment::Left);
    addChild(m_pSheFangTitle.get(), 7);
}

void QbPropertyV2::initSheFangToAllBtn()
{
    for (int s = 0; s < defence::kSlotCount; ++s)
        initSheFangToBtn(s);
}

// Turns the stored number, which counts from 1, into the index that setSheFangToBtn expects. An
// empty slot gives -1, which that method treats as empty.
void QbPropertyV2::initSheFangToBtn(int slot)
{
    if (slot < 0 || slot >= defence::kSlotCount)
        return;
    setSheFangToBtn(slot, m_aSheFang[static_cast<std::size_t>(slot)] - 1);
}

// The one place that changes a single slot, keeping the label and the number together. The index
// counts from 0 and the stored number from 1: index 2 shows the third skill and stores 3. An index
// outside m_aSkill clears the name and stores 0, so a number that no longer fits the list is
// dropped here, while m_aSheFangSaved still has it.
void QbPropertyV2::setSheFangToBtn(int slot, int index)
{
    if (slot < 0 || slot >= defence::kSlotCount)
        return;
    platform::Label* name = m_aSheFangName[static_cast<std::size_t>(slot)].get();
    if (index < 0 || index >= static_cast<int>(m_aSkill.size())) {
        if (name)
            name->setString({});
        m_aSheFang[static_cast<std::size_t>(slot)] = 0;
        return;
    }
    if (name)
        name->setString(m_aSkill[static_cast<std::size_t>(index)]->getName());
    m_aSheFang[static_cast<std::size_t>(slot)] = index + 1;
}

void QbPropertyV2::buttonCallbackSheFang(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (item && item->getTag() == kTagDefenceSave)
        saveSheFang();
}

// The slot is found from the button's tag. stepBack takes the stored number, but its result is
// used as an index from 0, as setSheFangToBtn requires. The change stays local until saveSheFang.
void QbPropertyV2::buttonCallbackSheFangPre(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item)
        return;
    const int slot = item->getTag() - kTagFirstDefencePre;
    if (slot < 0 || slot >= defence::kSlotCount)
        return;
    // Replaces an earlier saved or failed text, which would no longer describe the edited slots.
    m_pSheFangTitle->setString(QbFunc::getShownRow(kHelpRow));
    setSheFangToBtn(slot,
        defence::stepBack(m_aSheFang[static_cast<std::size_t>(slot)], static_cast<int>(m_aSkill.size())));
}

// Mirrors buttonCallbackSheFangPre with its own tag range and stepForward.
void QbPropertyV2::buttonCallbackSheFangNext(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item)
        return;
    const int slot = item->getTag() - kTagFirstDefenceNext;
    if (slot < 0 || slot >= defence::kSlotCount)
        return;
    m_pSheFangTitle->setString(QbFunc::getShownRow(kHelpRow));
    setSheFangToBtn(slot,
        defence::stepForward(m_aSheFang[static_cast<std::size_t>(slot)], static_cast<int>(m_aSkill.size())));
}

// With nothing changed, the saved text appears at once and no request is sent.
void QbPropertyV2::saveSheFang()
{
    if (isSheFangChanged())
        getHttpSaveSheFang();
    else
        m_pSheFangTitle->setString(QbFunc::getShownRow(kSavedRow));
}

void QbPropertyV2::setSheFangMenuEnableQB(bool enabled)
{
    if (!m_pSheFangMenu)
        return;
    m_pSheFangMenu->setEnabled(enabled);
    screens::setItemsEnabled(m_pSheFangMenu.get(), enabled);
}

// Locks both menus for the length of the exchange; onSaveSheFang unlocks them.
void QbPropertyV2::getHttpSaveSheFang()
{
    if (!m_pRole)
        return;
    m_bExchangeOut = true;
    m_pSheFangTitle->setString(QbFunc::getShownRow(kWaitingRow));
    screens::setItemsEnabled(m_pMainMenu.get(), false);
    setSheFangMenuEnableQB(false);
    // The list is made once and copied into the callback, so the reply handler records exactly
    // what was sent, not what the slots hold by then.
    const std::string list = genSheFangSkillList();
    HomeExchange::send(property::kSaveDefenceSkills, property::saveDefenceSkillsRequest(m_pRole->m_nID, list),
        this, [this, list](const ExchangeReply& reply) { onSaveSheFang(reply, list); });
}

// Takes the current slots as saved, both in the sheet and in the role. It differs from
// onSaveSheFang, which uses the list that was sent.
void QbPropertyV2::saveSheFangToArray()
{
    m_aSheFangSaved = m_aSheFang;
    if (m_pRole)
        m_pRole->setSkillList(genSheFangSkillList().c_str(), true);
}

void QbPropertyV2::onSaveSheFang(const ExchangeReply& reply, const std::string& sent)
{
    m_bExchangeOut = false;
    if (reply.ok()) {
        // The list the server stored, even when the slots were stepped since or the sheet is gone.
        m_pRole->setSkillList(sent.c_str(), true);
        m_aSheFangSaved = defence::readSlots(sent);
    }
    // From here on the labels and menus are touched, so the handler stops when the sheet is not on
    // screen or a new login is due. The role has already been updated above.
    if (reply.result == ExchangeResult::Relogin || !isOnScreen())
        return;
    if (reply.result == ExchangeResult::Resync) {
        closeQb(kTagClose);
        return;
    }
    // A failed save does not roll back m_aSheFang: the player's choice stays in the slots and the
    // menus open again for another try.
    m_pSheFangTitle->setString(QbFunc::getShownRow(reply.ok() ? kSavedRow : kSaveFailedRow));
    setMainMenuEnableQB(true);
    setSheFangMenuEnableQB(true);
}
