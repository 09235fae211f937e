// What the diamond store does with one store message, by the code range of its first field.
#pragma once

#include <optional>
#include <string>

// A store message is "^"-separated; field 0 is the code (read like atoi). Negative codes
// show "[code]" and field 2 (or, with fewer than 3 fields, the store's error text); 1101
// and 1201 announce a finished purchase (kind 1 or 2) whose fields 2 and 4 go into the
// server report (both empty with fewer than 5 fields); 1102 and 1700 to 1799 ask to buy the
// product chosen; the ready codes give the buttons back. Any other code changes nothing.
struct StoreStep {
    enum class Buttons { Unchanged, AllOn, CloseOnly };
    enum class Action { None, Report, Buy };

    int code = 0;
    std::optional<std::string> message; // nothing: the message line stays
    Buttons buttons = Buttons::Unchanged;
    Action action = Action::None;
    int buyKind = 0; // Report only
    std::string payField2;
    std::string payField4;
};

// Texts come from the language table (ready row 664, consumed row 666, error row 665).
[[nodiscard]] StoreStep readStoreMessage(const std::string& message);
