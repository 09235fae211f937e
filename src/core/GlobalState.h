// One reset of the core's globals, for test fixtures (the records layer's arrays have resetGlobalArrays).
#pragma once

// Back to their values at program start: the numbered slots, the settings store (defaults,
// nothing read from the key store), the base address and the start-up flag (initStatic runs
// again), the play mode, the current scene number, the largest battle experience, the
// registration or login choice, the last army sync second, the three battle states, the music
// and sound switches and the home notice. The scene maker of HomeEntry is left as it is: the
// home layer registers it once. Main thread only; the running scene is not touched.
void resetGlobalState();
