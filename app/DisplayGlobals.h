#pragma once

// Device facts that start-up reads from the app's Java side and publishes for the whole library.
// Plain C symbols with default visibility, so other native code of the app can read them.
//
// The display diagonal in inches stays -1.0 until the Java side gives a value.
extern "C" __attribute__((visibility("default"))) float TESSARI_GLOBAL_DISPLAY_DIAGONAL;
// 1 in the ads version of the app, else 0.
extern "C" __attribute__((visibility("default"))) unsigned char TESSARI_GLOBAL_ISADSENABLED;
