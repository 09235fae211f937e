// Fuzz target: any equipment sync reply leaves records whose every listed row points inside the arrays.
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "screens/EquListRequests.h"
#include "screens/EquListing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Reads a reply, loads its type and item lists into the global arrays when it has them, then
// builds listings from those arrays and checks each row against them. The arrays outlive a single
// run, so they are reset before the reply is read and again only after the last check.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    resetGlobalArrays();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const equlist::SyncReply reply = equlist::readSyncReply(HomeExchange::readText(equlist::kEquSync, text));
    if (reply.hasLists) {
        require(reply.result == ExchangeResult::Success);
        (void)QbFunc::readEquM(reply.types.c_str());
        (void)QbFunc::readEquD(reply.items.c_str());
    }
    // Listings are built even when the reply brought no lists, so that case is checked too.
    for (int type : { 0, 1, 7, 16 }) {
        for (bool onlyUsable : { false, true }) {
            const equlist::Listing listing = equlist::buildListing({ type, 1, 1, 1, onlyUsable });
            // The size is cast to int so a negative index compares as negative. An empty listing
            // passes only with an index below zero.
            require(listing.nowIndex < static_cast<int>(listing.rows.size()));
            for (const auto& row : listing.rows) {
                require(row->m_nDataIndex >= 0
                    && static_cast<std::size_t>(row->m_nDataIndex) < G_aEquData.size());
                require(row->m_nTypeIndex >= 0
                    && static_cast<std::size_t>(row->m_nTypeIndex) < G_aEquDataM.size());
                require(row->m_nState >= 0 && row->m_nState <= 3);
                // The usable filter narrows the allowed states from 0 to 3 down to 0 and 1.
                require(!onlyUsable || row->m_nState <= 1);
            }
        }
    }
    resetGlobalArrays();
    return 0;
}
