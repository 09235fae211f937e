// The desktop store: scripted answers to the store methods, handed over one at a time.
#include "platform/DesktopStore.h"

#include "platform/DesktopActivity.h"
#include "platform/Director.h"
#include "platform/KeyStore.h"
#include "platform/Scheduler.h"

namespace platform {

namespace {

constexpr std::string_view kMessageKey = "QB_PAYMENT_MSG_TEMP";

std::string textArgument(const JniArguments& arguments, std::size_t index)
{
    return index < arguments.size() ? arguments[index].asString().value_or(std::string()) : std::string();
}

} // namespace

DesktopStore::DesktopStore(KeyStore& keys)
    : m_keys(keys)
    , m_script(defaultScript())
    , m_alive(std::make_shared<bool>(true))
{
}

DesktopStore::~DesktopStore()
{
    *m_alive = false;
}

DesktopStore::Script DesktopStore::defaultScript()
{
    auto orders = std::make_shared<int>(0);
    return [orders](const std::string& method, const JniArguments& arguments) -> std::vector<std::string> {
        const std::string product = textArgument(arguments, 0);
        if (method == "setupPaymentQB")
            return { "1000^ready" };
        if (method == "asyncPaymentQB")
            return { "1102^" + product };
        if (method == "buyPaymentQB") {
            const std::string n = std::to_string(++*orders);
            return { "1101^" + product + "^desktop-token-" + n + "^" + product + "^desktop-order-" + n };
        }
        if (method == "consumePaymentQB")
            return { "1801^" + product };
        return {};
    };
}

void DesktopStore::onCall(const std::string& method, const JniArguments& arguments)
{
    if (m_script)
        for (std::string& message : m_script(method, arguments))
            m_waiting.push_back(std::move(message));
    pump();
}

void DesktopStore::send(std::string message)
{
    m_waiting.push_back(std::move(message));
    pump();
}

void DesktopStore::onKeyWritten(std::string_view key, std::string_view value)
{
    if (key == kMessageKey && value.empty())
        pump();
}

bool DesktopStore::keyFree() const
{
    const std::optional<std::string> stored = m_keys.getStringForKey(kMessageKey, "");
    return stored && stored->empty();
}

void DesktopStore::pump()
{
    if (m_posted || m_waiting.empty() || !keyFree())
        return;
    m_posted = true;
    std::weak_ptr<bool> alive = m_alive;
    Director::getInstance()->getScheduler()->performFunctionInMainThread([this, alive] {
        if (const auto still = alive.lock(); still && *still)
            deliver();
    });
}

void DesktopStore::deliver()
{
    m_posted = false;
    if (m_waiting.empty() || !keyFree())
        return;
    const std::string message = m_waiting.front();
    if (!DesktopActivity::callSendInfo(message))
        return;
    m_waiting.pop_front();
    // An empty message leaves the key empty: the next may follow at once.
    pump();
}

} // namespace platform
