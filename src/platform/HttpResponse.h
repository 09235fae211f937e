// The outcome of one HTTP request, handed to its callback on the main thread.
#pragma once

#include "platform/HttpRequest.h"
#include "platform/Ref.h"
#include "platform/RefPtr.h"

#include <string>
#include <vector>

namespace platform {

// Made by the client for each finished send and released after the callback
// returned; retain it to keep it longer. It holds its request.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    // True only when the transfer completed and the status was 2xx. A refused
    // connection, a time-out, a cut or truncated transfer and every other
    // status are failures; getErrorBuffer() then says what went wrong.
    [[nodiscard]] bool isSucceed() const { return m_succeeded; }
    // The HTTP status of the reply, or 0 when no status line arrived.
    [[nodiscard]] long getResponseCode() const { return m_responseCode; }
    // The reply body as received; after a failure, whatever part of it came.
    [[nodiscard]] const std::vector<char>& getResponseData() const { return m_responseData; }
    [[nodiscard]] HttpRequest* getHttpRequest() const { return m_request.get(); }
    [[nodiscard]] const std::string& getErrorBuffer() const { return m_errorBuffer; }

    // Filled in by the client.
    void setSucceed(bool succeeded) { m_succeeded = succeeded; }
    void setResponseCode(long code) { m_responseCode = code; }
    void setResponseData(std::vector<char> data) { m_responseData = std::move(data); }
    void setErrorBuffer(std::string message) { m_errorBuffer = std::move(message); }

private:
    RefPtr<HttpRequest> m_request;
    bool m_succeeded = false;
    long m_responseCode = 0;
    std::vector<char> m_responseData;
    std::string m_errorBuffer;
};

} // namespace platform
