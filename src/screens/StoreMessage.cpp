// The diamond store's table of store message codes.
#include "screens/StoreMessage.h"

#include "core/FieldList.h"
#include "core/QbFunc.h"

namespace {

constexpr int kReadyRow = 664;
constexpr int kConsumedRow = 666;

bool within(int code, int low, int high)
{
    return code >= low && code <= high;
}

} // namespace

StoreStep readStoreMessage(const std::string& message)
{
    // Field 0 is the code, so a message "1101^a^b^c^d" has five fields and its payField2 becomes
    // "b" and its payField4 "d".
    const FieldList fields(message, '^', FieldList::EmptyLast::Drop);
    StoreStep step;
    step.code = FieldList::toInt(message);
    // No code fits two branches below, so their order decides nothing: 1101 and 1102 lie just
    // above the ready range that ends at 1099.
    const int code = step.code;
    if (code < 0) {
        step.message = QbFunc::QbFormat("[%d]%s", code,
            fields.size() >= 3 ? fields.text(2).c_str() : QbFunc::getMsgFromEnv(code).c_str());
        // The bounds are inclusive: -1050 leaves only closing possible, while -5 or -1100 gives
        // every button back.
        step.buttons = within(code, -1099, -1000) ? StoreStep::Buttons::CloseOnly : StoreStep::Buttons::AllOn;
    } else if (within(code, 1000, 1099) || code == 1202) {
        step.message = QbFunc::getDataEnv(kReadyRow);
        step.buttons = StoreStep::Buttons::AllOn;
    } else if (code == 1101 || code == 1201) {
        step.action = StoreStep::Action::Report;
        step.buyKind = code == 1101 ? 1 : 2;
        // Both fields are taken or neither; the Report action and buyKind stand either way.
        if (fields.size() >= 5) {
            step.payField2 = fields.text(2);
            step.payField4 = fields.text(4);
        }
    } else if (code == 1102 || within(code, 1700, 1799)) {
        step.action = StoreStep::Action::Buy;
    } else if (within(code, 1800, 1899)) {
        step.message = QbFunc::getDataEnv(kConsumedRow);
        step.buttons = StoreStep::Buttons::AllOn;
    }
    return step;
}
