// The desktop stand-in for the app store behind the activity's store methods: scripted store messages.
#pragma once

#include "platform/JniValue.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class KeyStore;

// Each store method the game calls ("setupPaymentQB", "asyncPaymentQB", "buyPaymentQB",
// "consumePaymentQB") is answered with the store messages its script gives, in order.
// The default script runs a whole purchase: set-up "1000" (ready), the asynchronous
// check "1102" (go on and buy), the purchase "1101" with a token in field 2 and an order
// id in field 4, and the consumption "1801".
//
// The game keeps one store message at a time under the key "QB_PAYMENT_MSG_TEMP", so a
// message is handed over ("SendInfo", on the main thread at the start of a frame) only
// while that key is empty; later ones wait here, in order, and the next goes once the
// game has emptied the key. A message is never dropped: one that cannot be handed over
// (the game has no "SendInfo" yet) waits for the next chance.
//
// Main thread only. Messages still waiting when the store is destroyed are dropped with
// it, as a Java side going away would drop them.
class DesktopStore {
public:
    using Script
        = std::function<std::vector<std::string>(const std::string& method, const JniArguments& arguments)>;

    explicit DesktopStore(KeyStore& keys);
    ~DesktopStore();
    DesktopStore(const DesktopStore&) = delete;
    DesktopStore& operator=(const DesktopStore&) = delete;

    [[nodiscard]] static Script defaultScript();
    void setScript(Script script) { m_script = std::move(script); }

    // A store method called by the game: its answers join the queue.
    void onCall(const std::string& method, const JniArguments& arguments);
    // A message the store sends of its own accord (a test playing the store).
    void send(std::string message);
    // The game wrote a stored key; emptying the message key lets the next message go.
    void onKeyWritten(std::string_view key, std::string_view value);

    [[nodiscard]] std::size_t waitingCount() const { return m_waiting.size(); }

private:
    void pump();
    void deliver();
    [[nodiscard]] bool keyFree() const;

    KeyStore& m_keys;
    Script m_script;
    std::deque<std::string> m_waiting;
    bool m_posted = false;
    std::shared_ptr<bool> m_alive;
};

} // namespace platform
