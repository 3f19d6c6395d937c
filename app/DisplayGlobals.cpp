#include "app/DisplayGlobals.h"

// Exported with C names: the Android shell writes them when the native side starts.
extern "C" {
float TESSARI_GLOBAL_DISPLAY_DIAGONAL = -1.0f;
unsigned char TESSARI_GLOBAL_ISADSENABLED = 0;
}
