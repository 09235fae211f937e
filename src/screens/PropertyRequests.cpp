// Request bodies and reply readers of the property sheet's exchanges.
#include "screens/PropertyRequests.h"

#include "model/RoleV2.h"

namespace property {

namespace {

// Builds the bodies of the sheet's three exchanges and turns two of the replies into plain
// structs. The values are added without names, so their order is part of the agreement with the
// server and must not change on one side alone. The readers copy the result first and fill the
// rest only as far as it allows, leaving the defaults elsewhere.
constexpr int kArmyVipKind = 52;

} // namespace

QbFunc::RequestBody myToolsRequest(int pageNo, int roleId, int roleOldId)
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(pageNo)
        .add(0)
        .add(QbFunc::getTotalExpFromKey())
        .add(QbFunc::getMaxDiffExpFromKey())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(roleId)
        .add(roleOldId)
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    return body;
}

QbFunc::RequestBody useToolRequest(const RoleV2& role, int pageNo)
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGString(StringSlot::PickedTool))
        .add(role.m_nID)
        .add(role.getName())
        .add(role.m_nOldID)
        .add(QbFunc::getTotalExpFromKey())
        .add(QbFunc::getMaxDiffExpFromKey())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(role.m_nKind)
        .add(role.m_nSkillKind)
        .add(pageNo)
        .add(QbFunc::getGInt(IntSlot::ChosenQuantity))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    return body;
}

QbFunc::RequestBody saveDefenceSkillsRequest(int roleId, const std::string& slotsText)
{
    // The version comes first here and the account only after the slots text, unlike in the two
    // bodies above.
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(roleId)
        .add(slotsText)
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    return body;
}

ToolListReply readToolListReply(const ExchangeReply& reply)
{
    ToolListReply read;
    // The message is read whatever the result, so a refusal keeps its text; the count and the list
    // stay 0 and empty unless the reply is ok.
    read.result = reply.result;
    read.message = reply.message();
    if (reply.ok()) {
        read.count = reply.number(3);
        read.list = reply.text(4);
    }
    return read;
}

UseToolReply readUseToolReply(const ExchangeReply& reply)
{
    UseToolReply read;
    read.result = reply.result;
    // The text is piece 1 for a refusal and piece 2 for a success. Other failures leave it empty,
    // and the caller has to find its own words.
    if (reply.result == ExchangeResult::Refused)
        read.text = reply.message();
    if (!reply.ok())
        return read;
    // The kind is read ahead of the other pieces because it decides whether piece 7 is required.
    const int kind = reply.number(3);
    // The VIP tool cannot be applied without its date.
    if (kind == kArmyVipKind && !reply.fields.has(7)) {
        // Short replaces the success, and returning before the other members are filled keeps an
        // amount or a list from being applied by half.
        read.result = ExchangeResult::Short;
        return read;
    }
    read.text = reply.text(2);
    read.kind = kind;
    read.amount = reply.number(4);
    read.count = reply.number(5);
    read.list = reply.text(6);
    read.vipDate = reply.text(7);
    return read;
}

} // namespace property
