// Fuzz target: any scene-role reply reads into balances, an exit text and only records that parsed.
#include "core/FieldList.h"
#include "fuzz/CoreStart.h"
#include "fuzz/RecordFuzz.h"
#include "home/SceneRoleReply.h"
#include "platform/AutoreleasePool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return recordfuzz::startCore();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply = "0^" + std::string(reinterpret_cast<const char*>(data), size);
    const FieldList fields(reply, '^', FieldList::EmptyLast::Drop);
    const SceneRoleReply read = readSceneRoleReply(fields);
    // One record at most per field between the exits and the last field, each one whole.
    require(read.bosses.size() + 6 <= std::max<std::size_t>(fields.size(), 6));
    for (const auto& boss : read.bosses)
        require(boss != nullptr);
    require(read.exits == fields.text(4));
    platform::AutoreleasePool::getInstance().clear();
    return 0;
}
