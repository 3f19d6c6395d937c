#include "app/DisplayGlobals.h"

// Written by start-up when the native side starts; -1.0 means the Java side gave no diagonal.
extern "C" {
__attribute__((visibility("default"))) float TESSARI_GLOBAL_DISPLAY_DIAGONAL = -1.0f;
__attribute__((visibility("default"))) unsigned char TESSARI_GLOBAL_ISADSENABLED = 0;
}
