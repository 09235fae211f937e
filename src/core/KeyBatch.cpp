// Stored-key batches through the Java side's "beginKeyBatchQB" and "endKeyBatchQB".
#include "core/KeyBatch.h"

#include "platform/JniBridge.h"

namespace {

// Begins a Java-side batch on construction and ends it once, kept by commit() or dropped by the
// destructor; a call without an answer counts as 0, and only 1 means success.
bool endBatch(bool keep)
{
    return platform::JniBridge::getInstance()
               ->callStaticIntMethod(platform::kJavaActivityClass, "endKeyBatchQB", "(Z)I", keep)
               .value_or(0)
        == 1;
}

} // namespace

KeyBatch::KeyBatch()
    : m_open(platform::JniBridge::getInstance()
                 ->callStaticIntMethod(platform::kJavaActivityClass, "beginKeyBatchQB", "()I")
                 .value_or(0)
        == 1)
{
}

KeyBatch::~KeyBatch()
{
    if (m_open)
        endBatch(false);
}

bool KeyBatch::commit()
{
    if (!m_open)
        return true;
    // Cleared first, so the destructor cannot end the batch again.
    m_open = false;
    return endBatch(true);
}
