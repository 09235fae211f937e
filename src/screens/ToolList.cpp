// Owned-tool records, tools paging and the effect of a used tool by kind.
#include "screens/ToolList.h"

#include "core/FieldList.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "model/QbFuncFormulas.h"
#include "model/RoleV2.h"
#include "screens/PagedList.h"

namespace tools {

namespace {

// Turns "#"-joined server text into tool records, works out their page numbers and applies a used
// tool to the role or the army's settings. readToolList splits a page and hands each record to
// readOwnedTool, which fills the fields by position. applyToolEffect changes the model and returns
// what has to be redrawn, so the drawing itself is left to the caller.
constexpr std::size_t kToolFields = 10;

} // namespace

// The order must match the indexes in readOwnedTool, since position alone identifies a field. A
// record that came with more than ten fields is shortened to ten here.
std::string OwnedTool::rowText() const
{
    return id + "_" + name + "_" + titleFlag + "_" + std::to_string(price) + "_" + icon + "_" + comment + "_"
        + kept6 + "_" + std::to_string(count) + "_" + kept8 + "_" + single;
}

std::string OwnedTool::shortComment() const
{
    // Without a dot find returns npos, which substr cuts down to the length of the text.
    return comment.substr(0, comment.find('.'));
}

float OwnedTool::iconScale() const
{
    return id == "ti00010" || id == "ti00011" ? 0.45f : 0.65f;
}

int OwnedTool::iconOffset() const
{
    return id == "ti00010" || id == "ti00011" ? 5 : 10;
}

bool readOwnedTool(std::string_view text, OwnedTool& out)
{
    const FieldList fields(text, '_');
    // Tested before out is written, so a refused record leaves it unchanged. Fields past the tenth
    // are ignored.
    if (fields.size() < kToolFields)
        return false;
    out.id = fields.text(0);
    out.name = fields.text(1);
    out.titleFlag = fields.text(2);
    out.price = fields.number(3);
    out.icon = fields.text(4);
    out.comment = fields.text(5);
    out.kept6 = fields.text(6);
    out.count = fields.number(7);
    out.kept8 = fields.text(8);
    out.single = fields.text(9);
    return true;
}

std::vector<OwnedTool> readToolList(std::string_view text)
{
    std::vector<OwnedTool> list;
    const FieldList records(text, '#', FieldList::EmptyLast::Drop);
    for (const std::string& record : records.items()) {
        OwnedTool tool;
        if (readOwnedTool(record, tool))
            list.push_back(std::move(tool));
    }
    return list;
}

int pageCount(int count, int perPage)
{
    return PageState::pagesFor(count, perPage);
}

int pageAfterUse(int page, int count)
{
    // Page p starts at entry 4p - 3, so page 3 starts at entry 9: 9 left keeps page 3, 8 left
    // gives page 2. Page 1 stays even when nothing is left. The 4 stands for kToolsPerPage and
    // must change with it; long long keeps the product from overflowing.
    if (page >= 2 && static_cast<long long>(count) < 4LL * page - 3)
        return page - 1;
    return page;
}

ToolEffect applyToolEffect(RoleV2& role, int kind, int amount, const std::string& vipDate)
{
    // Kind to the figure's ability type and the grid row that shows it.
    struct Ability {
        int kind;
        int type;
        int row;
    };
    // A table, because type and row do not follow the kind: Defence is kind 2, type 1, row 2, but
    // Knowledge is kind 8, type 6, row 0.
    static constexpr Ability kAbilities[]
        = { { Attack, 0, 1 }, { Defence, 1, 2 }, { FarAttack, 2, 3 }, { FarDefence, 3, 4 },
              { CeAttack, 4, 5 }, { CeDefence, 5, 6 }, { Speed, 7, 7 }, { Knowledge, 6, 0 }, { Luck, 8, 8 } };
    ToolEffect effect;
    for (const Ability& ability : kAbilities) {
        if (ability.kind != kind)
            continue;
        role.plusSingleAbility(ability.type, amount, true);
        // The maximum MP is worked out from knowledge, so this must come after the ability was
        // raised.
        if (kind == Knowledge)
            role.m_nMaxMp = role.CalPower(role.m_nKnowledge, 7);
        effect.gridRow = ability.row;
        return effect;
    }
    switch (kind) {
    case Experience:
        role.plusExp(amount, false);
        effect.gridRow = 12;
        break;
    case Money:
        shQbEvn.plusValueByKey("ARMY_P1", amount);
        effect.headerItem = 0;
        break;
    case ArmyP2:
        shQbEvn.plusValueByKey("ARMY_P2", amount);
        effect.headerItem = 5;
        break;
    case Hp:
        role.recoverHp(amount, true);
        effect.gridRow = 9;
        effect.restored = true;
        break;
    case Mp:
        role.recoverMp(amount, true);
        effect.gridRow = 0;
        effect.restored = true;
        break;
    case VipFlag1:
    case VipFlag2:
        role.setVipFlag(kind == VipFlag1 ? 1 : 2, true);
        effect.gridRow = 11;
        break;
    case ArmyVip:
        QbFunc::setArmyVip(1);
        shQbEvn.setStringForKey("ARMY_VIPDATE", vipDate.c_str());
        effect.headerItem = 9;
        break;
    case Pin2:
    case Pin3:
        role.setPin(kind == Pin2 ? 2 : 3, true);
        effect.gridRow = 11;
        break;
    // An unknown kind changes nothing and returns the defaults, with -1 for both the row and the
    // head item.
    default:
        break;
    }
    return effect;
}

} // namespace tools
