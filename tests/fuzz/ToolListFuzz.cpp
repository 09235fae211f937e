// Fuzz target: any tools-page reply reads into whole tool records and sane page numbers.
#include "screens/PropertyRequests.h"
#include "screens/ToolList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Aborts by itself instead of using assert, so the checks stay in builds that define NDEBUG.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const property::ToolListReply reply
        = property::readToolListReply(HomeExchange::readText(property::kMyTools, text));
    if (reply.result != ExchangeResult::Success)
        require(reply.list.empty() && reply.count == 0);
    for (const tools::OwnedTool& tool : tools::readToolList(reply.list)) {
        // A drawn row reads back as the same tool.
        tools::OwnedTool again;
        // The row's text must be readable by the reader that the list's records go through; id,
        // count and single flag have to survive it, while the comment is not compared.
        require(tools::readOwnedTool(tool.rowText(), again));
        require(again.id == tool.id && again.count == tool.count && again.single == tool.single);
        // A use takes either one piece or the whole stack.
        require(tool.maxUse() == 1 || tool.maxUse() == tool.count);
        require(tool.shortComment().size() <= tool.comment.size());
    }
    // The count comes from the reply and may be any number, yet the pages must not go negative.
    const int pages = tools::pageCount(reply.count);
    require(pages >= 0);
    // Pages 1 to 3 are tried whatever the count is, then the last page and the one past it. Using
    // a tool may keep the page or step back by one.
    for (int page : { 1, 2, 3, pages, pages + 1 }) {
        const int after = tools::pageAfterUse(page, reply.count);
        require(after == page || after == page - 1);
    }
    return 0;
}
