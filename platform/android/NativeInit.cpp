// The library's start-up from the Java side: JNI_OnLoad when the activity loads libtessarix.so,
// then the Java renderer's native init once its drawing surface exists, and again whenever the
// drawing context had to be re-created.

#include "app/DisplayGlobals.h"
#include "game/GameApp.h"
#include "platform/android/AndroidHost.h"
#include "platform/android/AndroidLog.h"
#include "platform/android/JniSupport.h"

#include <jni.h>

namespace {

// The app's own Java class that knows the device facts.
const char* const kToolsClassPath = "com/holvenmark/tessarix/TessariTools";
const char* const kLogTag = "main";

// Filled by lookUpStaticMethod when it succeeds; the caller deletes the local class reference
// once it has called the method.
struct StaticMethodInfo {
    JNIEnv* env;
    jclass classId;
    jmethodID methodId;
};

// A failed look-up leaves a Java exception pending; it is cleared, since start-up goes on without
// the value and no further JNI call may be made while one is pending.
void clearPendingException(JNIEnv* env)
{
    if (env->ExceptionCheck())
        env->ExceptionClear();
}

// A tools method that threw gave no value. Its exception is printed (the Java side's stderr,
// which a phone sends to its log) and cleared, and start-up goes on with the default.
bool methodThrew(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

bool lookUpStaticMethod(JNIEnv* env, StaticMethodInfo& info, const char* methodName, const char* signature)
{
    jclass toolsClass = env->FindClass(kToolsClassPath);
    if (!toolsClass) {
        clearPendingException(env);
        android::logPrint(android::LogPriority::Debug, kLogTag, "Failed to find class of %s", kToolsClassPath);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(toolsClass, methodName, signature);
    if (!method) {
        clearPendingException(env);
        env->DeleteLocalRef(toolsClass);
        android::logPrint(android::LogPriority::Debug, kLogTag, "Failed to find static method id of %s", methodName);
        return false;
    }
    info.env = env;
    info.classId = toolsClass;
    info.methodId = method;
    return true;
}

// -1.0 when the Java side gives no diagonal.
float readDisplayDiagonal(JNIEnv* env)
{
    float diagonal = -1.0f;
    StaticMethodInfo info;
    if (lookUpStaticMethod(env, info, "getDisplayDiagonalInches", "()F")) {
        const jfloat value = info.env->CallStaticFloatMethod(info.classId, info.methodId);
        if (!methodThrew(info.env))
            diagonal = value;
        info.env->DeleteLocalRef(info.classId);
    }
    return diagonal;
}

unsigned char readAdsEnabled(JNIEnv* env)
{
    unsigned char adsEnabled = 0;
    StaticMethodInfo info;
    if (lookUpStaticMethod(env, info, "isAdsVersionEnabled", "()Z")) {
        const jboolean value = info.env->CallStaticBooleanMethod(info.classId, info.methodId);
        if (!methodThrew(info.env))
            adsEnabled = value ? 1 : 0;
        info.env->DeleteLocalRef(info.classId);
    }
    return adsEnabled;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    android::JniSupport::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_tessarix_eng_EngineRenderer_nativeInit(JNIEnv* env, jobject /*renderer*/, jint width,
                                                                       jint height)
{
    // Published on every call: a later call with no tools class stores the defaults again.
    TESSARI_GLOBAL_DISPLAY_DIAGONAL = readDisplayDiagonal(env);
    TESSARI_GLOBAL_ISADSENABLED = readAdsEnabled(env);

    android::AndroidHost& host = android::AndroidHost::shared();
    if (host.hasView()) {
        // The drawing context was re-created while the app lives.
        host.restoreAfterContextLoss();
        return;
    }
    // The application object lives until the process ends; the host owns it.
    host.run(width, height, [] { return new GameApp(); });
}

JNIEXPORT void JNICALL Java_org_tessarix_eng_EngineRenderer_nativeResize(JNIEnv* env, jobject /*renderer*/, jint width,
                                                                         jint height)
{
    // A foldable opened or the app moved to another display: the diagonal may be another too.
    // Where start-up learnt none, the Java side has none to give (and it was logged then).
    const float diagonal = TESSARI_GLOBAL_DISPLAY_DIAGONAL > 0.0f ? readDisplayDiagonal(env) : -1.0f;
    const bool newDiagonal = diagonal > 0.0f && diagonal != TESSARI_GLOBAL_DISPLAY_DIAGONAL;
    android::AndroidHost::shared().resize(width, height, newDiagonal ? diagonal : 0.0f);
}

} // extern "C"
