#pragma once

// Device facts that start-up reads from the app's Java side and publishes for the whole library.
// The display diagonal in inches stays -1.0 until the Java side gives a value.
extern "C" float TESSARI_GLOBAL_DISPLAY_DIAGONAL;
// Non-zero in the ads version of the app.
extern "C" unsigned char TESSARI_GLOBAL_ISADSENABLED;
