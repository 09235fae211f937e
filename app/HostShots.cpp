// Drawing the running scene into the host's surface and writing it as a PNG picture.
#include "HostShots.h"

#include <ostream>

// Built on the first call and kept until the process ends; main()'s frame handler and saveShot()
// share it.
platform::Renderer& hostRenderer()
{
    static platform::Renderer renderer;
    return renderer;
}

platform::Surface& hostSurface()
{
    static platform::Surface surface;
    return surface;
}

bool saveShot(const std::string& path, std::ostream& out)
{
    platform::Surface& surface = hostSurface();
    hostRenderer().drawRunningScene(surface);
    // A font error is only a warning: the picture is still written and the result can still be
    // true. False means that savePng() failed.
    if (const std::string fontError = hostRenderer().getFontError(); !fontError.empty())
        out << "shot: labels show as boxes: " << fontError << "\n";
    std::string error;
    if (!surface.savePng(path, error)) {
        out << "shot: cannot write " << path << ": " << error << "\n";
        return false;
    }
    out << "shot: " << path << " (" << surface.getWidth() << "x" << surface.getHeight() << ")\n";
    return true;
}
