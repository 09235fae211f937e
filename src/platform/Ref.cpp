// Reference counting and the hand-over to the autorelease pool.
#include "platform/Ref.h"

#include "platform/AutoreleasePool.h"

#include <cassert>

namespace platform {

namespace {
std::uint64_t g_nextObjectId = 1;
}

Ref::Ref()
    : m_objectId(g_nextObjectId++)
{
}

Ref::~Ref() = default;

void Ref::retain()
{
    assert(m_referenceCount > 0);
    ++m_referenceCount;
}

void Ref::release()
{
    assert(m_referenceCount > 0);
    if (--m_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

} // namespace platform
