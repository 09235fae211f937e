// Request bodies and reply readers of the property sheet's exchanges.
#include "screens/PropertyRequests.h"

#include "model/RoleV2.h"

namespace property {

namespace {

constexpr int kChannelSlot = 1;
constexpr int kLanguageSlot = 2;
constexpr int kChosenQuantitySlot = 52;
constexpr int kAccountIdSlot = 12;
constexpr int kPickedToolSlot = 16;
constexpr int kSerialSlot = 21;
constexpr int kArmyVipKind = 52;

} // namespace

std::string myToolsRequest(int pageNo, int roleId, int roleOldId)
{
    QbFunc::RequestBody body = screens::accountBody();
    body.add(QbFunc::getGInt(kChannelSlot))
        .add(QbFunc::getGString(kAccountIdSlot))
        .add(QbFunc::getVerNo())
        .add(pageNo)
        .add(0)
        .add(QbFunc::getTotalExpFromKey())
        .add(QbFunc::getMaxDiffExpFromKey())
        .add(QbFunc::getGInt(kLanguageSlot))
        .add(roleId)
        .add(roleOldId)
        .add(QbFunc::getGString(kSerialSlot))
        .add(QbFunc::G_nFmMode);
    return body.text();
}

std::string useToolRequest(const RoleV2& role, int pageNo)
{
    QbFunc::RequestBody body = screens::accountBody();
    body.add(QbFunc::getGInt(kChannelSlot))
        .add(QbFunc::getGString(kAccountIdSlot))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGString(kPickedToolSlot))
        .add(role.m_nID)
        .add(role.getName())
        .add(role.m_nOldID)
        .add(QbFunc::getTotalExpFromKey())
        .add(QbFunc::getMaxDiffExpFromKey())
        .add(QbFunc::getGInt(kLanguageSlot))
        .add(role.m_nKind)
        .add(role.m_nSkillKind)
        .add(pageNo)
        .add(QbFunc::getGInt(kChosenQuantitySlot))
        .add(QbFunc::getGString(kSerialSlot))
        .add(QbFunc::G_nFmMode);
    return body.text();
}

std::string saveDefenceSkillsRequest(int roleId, const std::string& slotsText)
{
    QbFunc::RequestBody body = screens::accountBody();
    body.add(QbFunc::getGInt(kChannelSlot))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(kLanguageSlot))
        .add(roleId)
        .add(slotsText)
        .add(QbFunc::getGString(kAccountIdSlot))
        .add(QbFunc::getGString(kSerialSlot))
        .add(QbFunc::G_nFmMode)
        .addEnd();
    return body.text();
}

ToolListReply readToolListReply(const QbFunc::Reply& reply)
{
    ToolListReply read;
    read.outcome = screens::outcomeOf(reply);
    read.message = reply.message();
    if (read.outcome != screens::Outcome::Success)
        return read;
    // A success without the count and the records is not a page.
    if (reply.fields.size() < 5) {
        read.outcome = screens::Outcome::Failed;
        return read;
    }
    read.count = reply.fields.number(3);
    read.list = reply.fields.text(4);
    return read;
}

UseToolReply readUseToolReply(const QbFunc::Reply& reply)
{
    UseToolReply read;
    read.outcome = screens::outcomeOf(reply);
    if (read.outcome == screens::Outcome::Refused)
        read.text = reply.message();
    if (read.outcome != screens::Outcome::Success)
        return read;
    const FieldList& fields = reply.fields;
    const int kind = fields.number(3);
    // A success that lacks what the client applies is not applied at all.
    if (fields.size() < 6 || (kind == kArmyVipKind && fields.size() < 8)) {
        read.outcome = screens::Outcome::Failed;
        return read;
    }
    read.text = fields.text(2);
    read.kind = kind;
    read.amount = fields.number(4);
    read.count = fields.number(5);
    if (fields.size() >= 7)
        read.list = fields.text(6);
    read.vipDate = fields.text(7);
    return read;
}

} // namespace property
