// Pictures of the running scene that the host writes: "shot FILE" lines and --shot-at.
#pragma once

#include "platform/Renderer.h"
#include "platform/Surface.h"

#include <iosfwd>
#include <string>

// The host's one renderer and the surface it draws the frames into (the window shows the
// same surface).
platform::Renderer& hostRenderer();
platform::Surface& hostSurface();

// Draws the running scene at the view's frame size and writes it to the PNG file. Says on
// out where it went, or why it could not be written; false then.
bool saveShot(const std::string& path, std::ostream& out);
