// Fuzz target: a shop list, purchase or diamond report reply of any text, and any store message, are read
// within their fields into whole records.
#include "fuzz/CoreStart.h"
#include "fuzz/RecordFuzz.h"
#include "model/QbEqu.h"
#include "model/QbTool.h"
#include "platform/AutoreleasePool.h"
#include "screens/ShopFrame.h"
#include "screens/ShopRequests.h"
#include "screens/StoreMessage.h"

#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

// The store messages' texts come from the language table: start the core once, as the game does.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return recordfuzz::startCore();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The same text is read under both list commands, so either page format meets replies that
    // were meant for the other.
    for (const ExchangeCommand* command : { &shops::kKamiList, &shops::kEquList }) {
        const ExchangeReply reply = HomeExchange::readText(*command, text);
        const std::optional<shops::ListPage> page = shops::readListPage(reply);
        // A page may come only from a reply that reads as ok; the reverse is allowed, since an ok
        // reply can still lack a usable page.
        require(!page || reply.ok());
        if (!page)
            continue;
        // A page without items must carry no record text, so an item count below 1 cannot come
        // with records still to be read.
        require(page->itemCount >= 1 || page->records.empty());
        std::vector<platform::RefPtr<QbTool>> tools;
        readRecordPage(tools, page->itemCount, page->records);
        std::vector<platform::RefPtr<QbEqu>> goods;
        readRecordPage(goods, page->itemCount, page->records);
        // The pieces between '#' marks cap the records of either type: "a#b#" has two, the empty
        // last one being dropped. Fewer records are fine.
        const std::size_t pieces = FieldList(page->records, '#', FieldList::EmptyLast::Drop).size();
        require(tools.size() <= pieces && goods.size() <= pieces);
        for (const auto& good : goods)
            require(good->getCommentS().size() <= good->getCommentD().size());
    }
    const ExchangeReply bought = HomeExchange::readText(shops::kBuyEqu, text);
    // A purchase may be built only when the ok reply really has field 5, so a short reply has to
    // give none.
    if (const std::optional<shops::Purchase> purchase = shops::readPurchase(bought))
        require(bought.ok() && bought.fields.has(5));
    const ExchangeReply reported = HomeExchange::readText(shops::kDiaBuy, text);
    if (const std::optional<shops::DiamondReport> report = shops::readDiamondReport(reported)) {
        // Codes 9037 and 9038, and no others, mean credited. A report with another code is still
        // valid but must say not credited, and then it may not hold a total either.
        require(report->credited == (reported.code == 9037 || reported.code == 9038));
        require(!report->total || report->credited);
        require(reported.fields.size() >= 3);
    }
    const StoreStep step = readStoreMessage(text);
    require(step.action != StoreStep::Action::Report || step.buyKind == 1 || step.buyKind == 2);
    // The two pay fields belong to a report; any other step must leave them empty.
    require(step.action == StoreStep::Action::Report || (step.payField2.empty() && step.payField4.empty()));
    platform::AutoreleasePool::getInstance().clear();
    return 0;
}
