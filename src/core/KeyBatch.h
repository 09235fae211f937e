// One commit for several stored-key writes, so that a kill or a failure keeps all of them or none.
#pragma once

// While a KeyBatch lives, the Java side keeps the stored-key writes made in one
// transaction: commit() keeps them all, and a batch that is never committed (or
// whose commit fails) keeps none. Where the Java side cannot begin a batch (it
// has none, or nothing can be written) the writes are kept one by one as they
// are made and commit() answers true, so each write's own result still decides.
// A batch begun while another is open joins it: the outer one commits. Main
// thread only.
class KeyBatch {
public:
    KeyBatch();
    ~KeyBatch();
    KeyBatch(const KeyBatch&) = delete;
    KeyBatch& operator=(const KeyBatch&) = delete;

    [[nodiscard]] bool commit();

private:
    bool m_open = false;
};
