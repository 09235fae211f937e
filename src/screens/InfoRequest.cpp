// The information request's fields.
#include "screens/InfoRequest.h"

// Builds the information request by appending its fields to the common body in a fixed order, with
// the kind and page from the caller.
QbFunc::RequestBody infoRequestBody(int kind, int page)
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(kind)
        .add(0)
        .add(0)
        .add(page)
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    return body;
}
