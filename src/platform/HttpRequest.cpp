// Filling in a request and running its reply callback.
#include "platform/HttpRequest.h"

namespace platform {

// Copies the body, binds the callback together with its retained target, and later runs that
// callback if one was set.
HttpRequest* HttpRequest::create()
{
    return createAutoreleased<HttpRequest>();
}

void HttpRequest::setRequestData(const char* data, std::size_t length)
{
    // Otherwise a null pointer with a nonzero length would be read as a range.
    if (data == nullptr)
        length = 0;
    m_data.assign(data, data + length);
}

void HttpRequest::setResponseCallback(Ref* target, ResponseCallback callback)
{
    m_target.reset(target);
    m_callback = std::move(callback);
}

void HttpRequest::runResponseCallback(HttpClient* client, HttpResponse* response) const
{
    if (m_callback)
        m_callback(client, response);
}

} // namespace platform
