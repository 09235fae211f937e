// When reference-counted objects die: at release to zero, or at the end of the frame.
#include "platform/Ref.h"

#include "platform/AutoreleasePool.h"
#include "platform/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// Counts its living instances through constructor and destructor, so a test can tell the moment an
// object dies without touching its memory.
struct Tracked : platform::Ref {
    static inline int s_alive = 0;
    bool m_initOk = true;
    Tracked() { ++s_alive; }
    ~Tracked() override { --s_alive; }
    // Receives the argument given to createAutoreleased, which lets a test choose whether creation
    // succeeds.
    bool init(bool ok) { return ok; }
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drains before zeroing: an object left in the pool would otherwise die later and push the
        // count below zero.
        platform::AutoreleasePool::getInstance().clear();
        Tracked::s_alive = 0;
    }
    void TearDown() override { platform::AutoreleasePool::getInstance().clear(); }
};

TEST_F(RefTest, AutoreleasedObjectDiesWhenPoolDrainsUnlessRetained)
{
    auto* kept = platform::createAutoreleased<Tracked>(true);
    auto* dropped = platform::createAutoreleased<Tracked>(true);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(dropped, nullptr);
    // A second reference beside the pool's, so the drain takes the count from two to one and the
    // object lives on.
    kept->retain();
    EXPECT_EQ(Tracked::s_alive, 2);
    platform::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Tracked::s_alive, 1);
    // Drops the last reference, which destroys the object at once without waiting for a drain.
    kept->release();
    EXPECT_EQ(Tracked::s_alive, 0);
}

TEST_F(RefTest, FailedInitGivesNullAndNoLeak)
{
    EXPECT_EQ(platform::createAutoreleased<Tracked>(false), nullptr);
    EXPECT_EQ(Tracked::s_alive, 0);
    // The failed object was destroyed straight away and left no entry behind for a later drain to
    // release.
    EXPECT_EQ(platform::AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(RefTest, RefPtrKeepsObjectAliveAcrossDrain)
{
    platform::RefPtr<Tracked> holder(platform::createAutoreleased<Tracked>(true));
    platform::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Tracked::s_alive, 1);
    // One reference remains, the holder's own; the pool's went with the drain.
    EXPECT_EQ(holder->getReferenceCount(), 1u);
    holder.reset();
    EXPECT_EQ(Tracked::s_alive, 0);
}

TEST_F(RefTest, DestructorThatAutoreleasesIsDrainedInSameClear)
{
    struct Chain : platform::Ref {
        platform::Ref* m_next = nullptr;
        ~Chain() override
        {
            if (m_next)
                m_next->autorelease();
        }
    };
    auto* first = new Chain;
    // The creating reference belongs to the chain object, whose destructor hands it to the pool.
    first->m_next = new Tracked;
    first->autorelease();
    // The pool grows while it is being emptied, so the drain must go on until nothing is left
    // instead of stopping at the entries it started with.
    platform::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Tracked::s_alive, 0);
    EXPECT_EQ(platform::AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(RefTest, ObjectIdsAreNeverReused)
{
    auto* a = new Tracked;
    // Read before the release, which destroys the object. The next one may get the same address,
    // so an address could not serve as identity.
    auto firstId = a->getObjectId();
    a->release();
    auto* b = new Tracked;
    EXPECT_NE(b->getObjectId(), firstId);
    b->release();
}

} // namespace
