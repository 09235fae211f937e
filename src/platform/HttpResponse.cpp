// The response record of one finished send.
#include "platform/HttpResponse.h"

namespace platform {

HttpResponse::HttpResponse(HttpRequest* request)
    : m_request(request)
{
}

HttpResponse::~HttpResponse() = default;

} // namespace platform
