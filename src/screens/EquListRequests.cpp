// Request bodies and reply readers of the equipment list's exchanges.
#include "screens/EquListRequests.h"

namespace equlist {

namespace {

constexpr int kChannelSlot = 1;
constexpr int kLanguageSlot = 2;
constexpr int kAccountIdSlot = 12;
constexpr int kSerialSlot = 21;

// Field of piece n as these replies count them.
constexpr std::size_t piece(std::size_t n)
{
    return n - 1;
}

QbFunc::RequestBody startBody()
{
    QbFunc::RequestBody body = screens::accountBody();
    body.add(QbFunc::getGInt(kChannelSlot)).add(QbFunc::getGString(kAccountIdSlot)).add(QbFunc::getVerNo());
    return body;
}

} // namespace

std::string equSyncRequest()
{
    QbFunc::RequestBody body = screens::accountBody();
    body.add(QbFunc::getGInt(kChannelSlot))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(kLanguageSlot))
        .add(1)
        .add(1)
        .add(QbFunc::getGString(kAccountIdSlot))
        .add(QbFunc::getGString(kSerialSlot))
        .add(QbFunc::G_nFmMode)
        .addEnd();
    return body.text();
}

std::string equChangeRequest(int oldEquId, int nowEquId, int roleId, int roleOldId, int slotType)
{
    QbFunc::RequestBody body = startBody();
    body.add(oldEquId)
        .add(nowEquId)
        .add(roleId)
        .add(roleOldId)
        .add(QbFunc::getTotalExpFromKey())
        .add(QbFunc::getMaxDiffExpFromKey())
        .add(QbFunc::getGInt(kLanguageSlot))
        .add(slotType)
        .add(QbFunc::getGString(kSerialSlot))
        .add(QbFunc::G_nFmMode);
    return body.text();
}

std::string lvupRequest(int nowEquId)
{
    QbFunc::RequestBody body = startBody();
    body.add(nowEquId)
        .add(QbFunc::getGInt(kLanguageSlot))
        .add(QbFunc::getGString(kSerialSlot))
        .add(QbFunc::G_nFmMode)
        .addEnd();
    return body.text();
}

std::string msgRequest()
{
    QbFunc::RequestBody body = startBody();
    body.add(0)
        .add(9502)
        .add(0)
        .add(0)
        .add(QbFunc::getGInt(kLanguageSlot))
        .add(QbFunc::getGString(kSerialSlot))
        .add(QbFunc::G_nFmMode)
        .addEnd();
    return body.text();
}

SyncReply readSyncReply(const QbFunc::Reply& reply)
{
    SyncReply read;
    read.outcome = screens::outcomeOf(reply);
    if (read.outcome == screens::Outcome::Success && reply.fields.has(piece(5))) {
        read.hasLists = true;
        read.types = reply.fields.text(piece(3));
        read.items = reply.fields.text(piece(4));
    }
    return read;
}

ChangeReply readChangeReply(const QbFunc::Reply& reply)
{
    ChangeReply read;
    read.outcome = screens::outcomeOf(reply);
    read.message = reply.fields.text(piece(2));
    if (read.outcome == screens::Outcome::Success && reply.fields.has(piece(3))) {
        read.hasOre = true;
        read.ore = reply.fields.text(piece(3));
    }
    return read;
}

LvupInfoReply readLvupInfoReply(const QbFunc::Reply& reply)
{
    LvupInfoReply read;
    read.outcome = screens::outcomeOf(reply);
    read.message = reply.fields.text(piece(2));
    if (read.outcome != screens::Outcome::Success)
        return read;
    if (!reply.fields.has(piece(5))) {
        read.outcome = screens::Outcome::Failed;
        return read;
    }
    read.needExp = reply.fields.number(piece(3));
    read.oreNeeds = reply.fields.text(piece(4));
    read.abilityPlus = reply.fields.text(piece(5));
    return read;
}

MsgReply readMsgReply(const QbFunc::Reply& reply)
{
    MsgReply read;
    read.outcome = screens::outcomeOf(reply);
    if (read.outcome == screens::Outcome::Success) {
        if (!reply.fields.has(piece(3)))
            read.outcome = screens::Outcome::Failed;
        else
            read.text = reply.fields.text(piece(3));
    } else if (read.outcome != screens::Outcome::Failed) {
        read.text = reply.fields.text(piece(2));
    }
    return read;
}

} // namespace equlist
