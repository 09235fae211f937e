// The information request's fields.
#include "screens/InfoRequest.h"

QbFunc::RequestBody infoRequestBody(int kind, int page)
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(12))
        .add(QbFunc::getVerNo())
        .add(kind)
        .add(0)
        .add(0)
        .add(page)
        .add(QbFunc::getGInt(2))
        .add(QbFunc::getGString(21))
        .add(QbFunc::G_nFmMode);
    return body;
}
