// One reset of every layer's globals, for test fixtures: core's own, then each higher layer's.
#pragma once

// Back to their values at program start: the numbered slots, the settings store (defaults,
// nothing read from the key store), the base address and the start-up flag (initStatic runs
// again), the data table store and its file names, the new-image picture, the play mode, the
// current scene number, the largest battle experience, the registration or login choice, the
// last army sync second, the three battle states, the music and sound switches and the home
// notice; then every reset a higher layer registered below. The scene maker of HomeEntry is
// left as it is: the home layer registers it once. Main thread only; the running scene is not
// touched.
void resetGlobalState();

// Core cannot call the layers above it, so each registers the reset of the globals it owns
// here, from the file that defines them, at static initialisation: every program that links
// those globals then resets them too. Resets run in no set order, so none may rely on another.
using GlobalReset = void (*)();
bool registerGlobalReset(GlobalReset reset);
