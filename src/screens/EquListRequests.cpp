// Request bodies and reply readers of the equipment list's exchanges.
#include "screens/EquListRequests.h"

namespace equlist {

namespace {

// Field of piece n as these replies count them.
constexpr std::size_t piece(std::size_t n)
{
    // Piece 1 gives field 0. The result is unsigned, so n must be at least 1: piece(0) would wrap
    // to a huge index.
    return n - 1;
}

// Adds the account and then the version after the common fields. The change, level-up and message
// bodies build on this order.
QbFunc::RequestBody startBody()
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId)).add(QbFunc::getVerNo());
    return body;
}

} // namespace

QbFunc::RequestBody equSyncRequest(int arg1, int arg2)
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    // The sync puts the version first and the account after its two arguments, so it cannot start
    // from startBody.
    body.add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(arg1)
        .add(arg2)
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    return body;
}

QbFunc::RequestBody equChangeRequest(int oldEquId, int nowEquId, int roleId, int roleOldId, int slotType)
{
    QbFunc::RequestBody body = startBody();
    body.add(oldEquId)
        .add(nowEquId)
        .add(roleId)
        .add(roleOldId)
        .add(QbFunc::getTotalExpFromKey())
        .add(QbFunc::getMaxDiffExpFromKey())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(slotType)
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    return body;
}

QbFunc::RequestBody lvupRequest(int nowEquId)
{
    QbFunc::RequestBody body = startBody();
    body.add(nowEquId)
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    return body;
}

QbFunc::RequestBody msgRequest()
{
    QbFunc::RequestBody body = startBody();
    body.add(0)
        .add(9502)
        .add(0)
        .add(0)
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    return body;
}

SyncReply readSyncReply(const ExchangeReply& reply)
{
    SyncReply read;
    read.result = reply.result;
    // Piece 5 only shows that the reply is complete; its content is not read. A success without it
    // leaves hasLists false, and the caller then keeps its arrays.
    if (reply.ok() && reply.fields.has(piece(5))) {
        read.hasLists = true;
        read.types = reply.text(piece(3));
        read.items = reply.text(piece(4));
    }
    return read;
}

ChangeReply readChangeReply(const ExchangeReply& reply)
{
    ChangeReply read;
    read.result = reply.result;
    // The text is taken on success and on refusal alike, so the caller can show it either way.
    read.message = reply.text(piece(2));
    // Equipment changes and level-ups share this reader. hasOre separates a reply with no ore
    // piece from one whose ore text is empty.
    if (reply.ok() && reply.fields.has(piece(3))) {
        read.hasOre = true;
        read.ore = reply.text(piece(3));
    }
    return read;
}

LvupInfoReply readLvupInfoReply(const ExchangeReply& reply)
{
    LvupInfoReply read;
    read.result = reply.result;
    read.message = reply.text(piece(2));
    // No has() test is needed here because a success with fewer than five pieces already counts as
    // short. After a refusal needExp stays 0.
    if (reply.ok()) {
        read.needExp = reply.number(piece(3));
        read.oreNeeds = reply.text(piece(4));
        read.abilityPlus = reply.text(piece(5));
    }
    return read;
}

MsgReply readMsgReply(const ExchangeReply& reply)
{
    MsgReply read;
    read.result = reply.result;
    // The same member carries both outcomes: piece 3 holds the message on success, piece 2 the
    // server's text otherwise.
    read.text = reply.text(reply.ok() ? piece(3) : piece(2));
    return read;
}

} // namespace equlist
