// The pool that releases autoreleased objects once, at the end of each frame.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class Ref;

// One pool for the whole program, used on the main thread only. The director
// drains it at the end of every frame; tests drain it to end "a frame" by hand.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object added so far, once per time it was added. Objects
    // autoreleased by destructors while draining are released in the same drain.
    void clear();
    [[nodiscard]] bool contains(const Ref* object) const;
    [[nodiscard]] std::size_t size() const { return m_objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> m_objects;
};

} // namespace platform
