// The popup's queued message: creation, display text and character counts.
#include "core/QbMsg.h"

#include <algorithm>

namespace {

// Turns a caller's C string into a message object: a factory allocates it, and the initialiser
// resets the fields before it stores the text and its counts. Counting and cutting walk the text
// by one shared step: 1 byte below 0x80, otherwise 3, or what is left near the end. Inside the
// text the step is at least 1, so both loops end.
std::size_t characterBytes(std::string_view text, std::size_t i)
{
    if (static_cast<unsigned char>(text[i]) < 0x80)
        return 1;
    return std::min<std::size_t>(3, text.size() - i);
}

} // namespace

QbMsg* QbMsg::createMsg(int kind, int wait, int, const char* text)
{
    return platform::createAutoreleased<QbMsg>(kind, wait, text);
}

QbMsg* QbMsg::createMsgSimple(const char* text)
{
    auto* msg = new (std::nothrow) QbMsg();
    if (msg == nullptr)
        return nullptr;
    // initSimple returns true for a null text too, so its result needs no check.
    msg->initSimple(text);
    msg->autorelease();
    return msg;
}

bool QbMsg::init()
{
    m_state = kStatePending;
    m_kind = kKindTimed;
    m_wait = 0;
    m_rawText.clear();
    m_displayText.clear();
    m_rawLength = 0;
    m_displayLength = 0;
    return true;
}

bool QbMsg::init(int kind, int wait, const char* text)
{
    init();
    m_kind = kind;
    // A negative wait would make the countdown land on a typing or waiting state.
    m_wait = std::max(wait, 0);
    m_rawText = text ? text : "";
    m_displayText = m_rawText;
    // One byte below 0x80 replaces another, so both character counts come out equal.
    std::replace(m_displayText.begin(), m_displayText.end(), '^', '\n');
    m_rawLength = countCharacters(m_rawText);
    m_displayLength = countCharacters(m_displayText);
    return true;
}

bool QbMsg::initSimple(const char* text)
{
    init();
    m_rawText = text ? text : "";
    m_rawLength = countCharacters(m_rawText);
    return true;
}

int QbMsg::countCharacters(std::string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); i += characterBytes(text, i))
        ++count;
    return count;
}

std::string QbMsg::leadingCharacters(std::string_view text, int count)
{
    std::size_t end = 0;
    // For "A", a three-byte character and "B", count 2 moves end from 0 to 1 to 4.
    for (int n = 0; n < count && end < text.size(); ++n)
        end += characterBytes(text, end);
    return std::string(text.substr(0, end));
}
