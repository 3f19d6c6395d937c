#pragma once

// JniSupport: the engine's hold on the Java virtual machine that loaded the library.
// Implements: keeping the VM handed over at load time, for native code that has to call into
// Java outside an entry (an entry gets its JNI environment as an argument).
// Does not implement: attaching threads (every entry of the library arrives on Java's GL thread,
// which is attached already), caching classes or method ids.
// Depends on: the JDK's or the NDK's jni.h.

#include <jni.h>

namespace android {

class JniSupport {
public:
    // Called once from JNI_OnLoad.
    static void setJavaVM(JavaVM* vm);
    // Null before the library was loaded by a VM.
    static JavaVM* javaVM();
};

} // namespace android
