// The application object: what the host calls at launch, background, foreground and process end.
#pragma once

#include <functional>

// One instance, made by the host when the process starts and destroyed when it ends;
// every call comes on the main thread.
class AppDelegate {
public:
    // Graphics context the game asks for before the view exists.
    struct GLContextAttrs {
        int redBits = 8;
        int greenBits = 8;
        int blueBits = 8;
        int alphaBits = 8;
        int depthBits = 24;
        int stencilBits = 8;
        int multisamplingCount = 0;
    };

    AppDelegate() = default;
    // Runs the exit hook (or, without one, releases what the core holds).
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    [[nodiscard]] static GLContextAttrs initGLContextAttrs() { return {}; }

    // Seeds the C random generator (QbFunc::seedRandom), makes the view when the director has none ("sg001"),
    // sets frames of 1/60 s, fits the 720x480 design area to the frame's aspect ratio (no border) and runs
    // the start scene. Returns true.
    bool applicationDidFinishLaunching();
    // Only the frame loop stops and starts again; nothing is saved or paused otherwise.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // What process end empties beyond the core: the records layer (or the host) sets its
    // release of the shared record arrays here; it replaces the core's own release, so it
    // must release the data tables, the audio engine and the string slots too.
    static void setExitHook(std::function<void()> hook);

    // The design size for a frame: 720x480 widened by the larger of the two axis factors
    // over the smaller, so the visible area keeps 480 points high (wide screens) or 720
    // wide (tall screens).
    struct DesignSize {
        float width;
        float height;
    };
    [[nodiscard]] static DesignSize designSizeForFrame(float frameWidth, float frameHeight);
};
