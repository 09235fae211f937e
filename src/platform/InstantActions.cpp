// The actions that take effect at once: show, hide, call a function.
#include "platform/CallFunc.h"
#include "platform/CallFuncN.h"
#include "platform/Hide.h"
#include "platform/Node.h"
#include "platform/Show.h"

namespace platform {

Show* Show::create()
{
    return createAutoreleased<Show>();
}

void Show::update(float)
{
    if (m_target != nullptr)
        m_target->setVisible(true);
}

Hide* Hide::create()
{
    return createAutoreleased<Hide>();
}

void Hide::update(float)
{
    if (m_target != nullptr)
        m_target->setVisible(false);
}

CallFunc* CallFunc::create(std::function<void()> function)
{
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function)
{
    m_function = std::move(function);
    return true;
}

void CallFunc::update(float)
{
    if (!m_function)
        return;
    // The call may release the last other count of this action.
    RefPtr<CallFunc> keep(this);
    m_function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return createAutoreleased<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function)
{
    m_function = std::move(function);
    return true;
}

void CallFuncN::update(float)
{
    if (!m_function)
        return;
    RefPtr<CallFuncN> keep(this);
    m_function(m_target);
}

} // namespace platform
