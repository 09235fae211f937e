// One HTTP request of the game: method, address, headers, body, tag and the reply callback.
#pragma once

#include "platform/Ref.h"
#include "platform/RefPtr.h"

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

class HttpClient;
class HttpResponse;

// A request is made on the main thread, filled in, handed to
// HttpClient::sendImmediate and then released by its maker; the client keeps
// it alive until its reply has been delivered. Nothing here is thread-safe:
// the client copies what the transfer needs before it leaves the main thread.
class HttpRequest : public Ref {
public:
    // The game only posts.
    enum class Type { Post };

    // Runs on the main thread, once per send, with the response of that send.
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    // The maker owns the one count of a new request (release it after sending);
    // create() gives an autoreleased one instead.
    HttpRequest() = default;
    static HttpRequest* create();
    bool init() { return true; }

    void setRequestType(Type type) { m_type = type; }
    [[nodiscard]] Type getRequestType() const { return m_type; }

    void setUrl(std::string url) { m_url = std::move(url); }
    [[nodiscard]] const std::string& getUrl() const { return m_url; }

    // Whole header lines ("Name: value"), sent in this order. A line "Name:"
    // with nothing after the colon removes that header instead, so "Expect:"
    // keeps the transfer from sending "Expect: 100-continue".
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    [[nodiscard]] const std::vector<std::string>& getHeaders() const { return m_headers; }

    // The body is copied; it may hold any bytes, zeros included. A null
    // pointer gives an empty body.
    void setRequestData(const char* data, std::size_t length);
    [[nodiscard]] const std::vector<char>& getRequestData() const { return m_data; }

    // A name for the exchange, carried to the response; the client never reads it.
    void setTag(std::string tag) { m_tag = std::move(tag); }
    [[nodiscard]] const std::string& getTag() const { return m_tag; }

    // The callback is bound to target, which the request retains for as long
    // as it lives (so at least until the reply was handled, even when the
    // screen was closed meanwhile). Setting a new callback lets go of the old
    // target. A null target is allowed for callbacks bound to nothing.
    void setResponseCallback(Ref* target, ResponseCallback callback);
    template <class T, class Owner>
    void setResponseCallback(T* target, void (Owner::*method)(HttpClient*, HttpResponse*))
    {
        static_assert(std::is_base_of_v<Owner, T>, "the method must belong to the target's class");
        setResponseCallback(
            static_cast<Ref*>(target), [target, method](HttpClient* client, HttpResponse* response) {
                (target->*method)(client, response);
            });
    }
    [[nodiscard]] Ref* getTarget() const { return m_target.get(); }

    // Called by the client on the main thread when a reply is ready.
    void runResponseCallback(HttpClient* client, HttpResponse* response) const;

private:
    Type m_type = Type::Post;
    std::string m_url;
    std::vector<std::string> m_headers;
    std::vector<char> m_data;
    std::string m_tag;
    RefPtr<Ref> m_target;
    ResponseCallback m_callback;
};

} // namespace platform
