// The scene-role reply reader.
#include "home/SceneRoleReply.h"

#include "platform/RefPtr.h"

// Copies the balances and exits, then tries the boss fields in order, leaving out the last field:
// of 8 fields, only 5 and 6 are parsed.
SceneRoleReply readSceneRoleReply(const FieldList& fields)
{
    SceneRoleReply reply;
    reply.points1 = fields.number(2);
    reply.points2 = fields.number(3);
    reply.exits = fields.text(4);
    for (std::size_t i = 5; i + 1 < fields.size(); ++i) {
        platform::RefPtr<QbBossData> record = makeRecord<QbBossData>();
        if (record->createFromString(fields.text(i)) == 0)
            reply.bosses.push_back(record);
    }
    return reply;
}
