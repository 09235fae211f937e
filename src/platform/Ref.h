// Reference-counted base of every engine object, and the create() helper built on it.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

namespace platform {

// Lifetime rules, which game code depends on:
// - A new object starts with a count of 1, owned by whoever made it.
// - retain() adds one, release() removes one; the object is deleted inside the
//   release() that brings the count to 0, so its destructor runs right there.
// - autorelease() hands one count to the pool, which releases it once when the
//   pool is drained at the end of the current frame (Director::drawFrame), or
//   when a test drains it. An object autoreleased twice is released twice.
// - create() functions return an autoreleased object: unless someone (a parent
//   node, an array, a RefPtr) retains it before the frame ends, it dies then.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    [[nodiscard]] unsigned getReferenceCount() const { return m_referenceCount; }

    // A number unique to this object for the whole run, never reused, so code
    // that must tell "is it still the same object" can do so after the address
    // was recycled by a newer object.
    [[nodiscard]] std::uint64_t getObjectId() const { return m_objectId; }

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned m_referenceCount = 1;
    std::uint64_t m_objectId;
};

// Makes T with new, runs its init(args...) and autoreleases it; null when
// allocation or init() fails (the half-made object is deleted).
template <class T, class... Args> T* createAutoreleased(Args&&... args)
{
    T* object = new (std::nothrow) T();
    if (object == nullptr)
        return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace platform
