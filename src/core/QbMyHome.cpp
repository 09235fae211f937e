// Stand-in for the home scene until the home layer lands: it only records that it was entered.
#include "core/QbMyHome.h"

#include "core/SceneWithLayer.h"

std::uint64_t QbMyHome::m_time_last = 0;
int QbMyHome::s_enteredCount = 0;

platform::Scene* QbMyHome::scene()
{
    return sceneWithLayer<QbMyHome>();
}

QbMyHome* QbMyHome::create()
{
    return platform::createAutoreleased<QbMyHome>();
}

void QbMyHome::onEnter()
{
    platform::Layer::onEnter();
    ++s_enteredCount;
}
