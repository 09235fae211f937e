// The way into the home scene: the home layer registers it, the start and login scenes take it.
#pragma once

#include "core/NodeCallback.h"

#include <cstdint>
#include <functional>

namespace platform {
class Layer;
class Scene;
} // namespace platform

// The home scene lives in the top layer, which core never links; the home layer sets the
// scene maker at start-up (the host does it before the first scene runs). Main thread only.
class HomeEntry {
public:
    using SceneMaker = std::function<platform::Scene*()>;
    static void setSceneMaker(SceneMaker maker);
    // A new home scene; null when no maker is set or it made nothing (the callers then stay
    // where they are).
    [[nodiscard]] static platform::Scene* scene();

    // The sign-in popup lives there too: a new one (autoreleased) that hands its pressed OK
    // button to `onClose`; null when no maker is set.
    using PopupMaker = std::function<platform::Layer*(NodeCallback onClose)>;
    static void setSignPopupMaker(PopupMaker maker);
    [[nodiscard]] static platform::Layer* signPopup(NodeCallback onClose);

    // The clock second at which the last army sync started (QbMyHome::m_time_last names it).
    // The start scene and the login replies set it to 0, so the next entry syncs.
    static std::uint64_t s_lastSyncSecond;
};
