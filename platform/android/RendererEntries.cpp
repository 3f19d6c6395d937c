// The Java renderer's other native entries: logic steps, frames, touches, keys and the app's
// lifecycle, all on the GL thread. Native init lives with the rest of start-up.

#include "engine/base/Log.h"
#include "platform/android/AndroidHost.h"

#include <jni.h>

#include <vector>

namespace {

// The order of the phase constants in the Java renderer.
bool phaseFromJava(jint value, eng::TouchPhase& phase)
{
    switch (value) {
    case 0: phase = eng::TouchPhase::Began; return true;
    case 1: phase = eng::TouchPhase::Moved; return true;
    case 2: phase = eng::TouchPhase::Ended; return true;
    case 3: phase = eng::TouchPhase::Cancelled; return true;
    // phase stays unwritten here, so a caller must not read it after false.
    default: return false;
    }
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_org_tessarix_eng_EngineRenderer_nativeStep(JNIEnv*, jobject)
{
    return android::AndroidHost::shared().step();
}

JNIEXPORT jboolean JNICALL Java_org_tessarix_eng_EngineRenderer_nativeRender(JNIEnv*, jobject)
{
    return android::AndroidHost::shared().render() ? JNI_TRUE : JNI_FALSE;
}

// The three arrays run in parallel: entry i of each describes one touch. An event that fails a
// check is dropped whole with a warning, so the host gets a complete set of touches or no call.
JNIEXPORT void JNICALL Java_org_tessarix_eng_EngineRenderer_nativeTouches(JNIEnv* env, jobject, jint phaseValue,
                                                                          jintArray ids, jfloatArray xs, jfloatArray ys)
{
    eng::TouchPhase phase;
    if (!phaseFromJava(phaseValue, phase)) {
        eng::logWarning("android: touch phase %d is not one of began, moved, ended, cancelled; ignored",
                        static_cast<int>(phaseValue));
        return;
    }
    // JNI does not allow GetArrayLength on a null array, so this check comes before the lengths
    // are read.
    if (!ids || !xs || !ys) {
        eng::logWarning("android: a touch event without ids or locations; ignored");
        return;
    }
    // The copies below take count entries from each array; a shorter one would leave a Java
    // exception pending.
    const jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) != count || env->GetArrayLength(ys) != count) {
        eng::logWarning("android: a touch event with %d ids but %d x and %d y values; ignored", static_cast<int>(count),
                        static_cast<int>(env->GetArrayLength(xs)), static_cast<int>(env->GetArrayLength(ys)));
        return;
    }
    // The region calls copy into these vectors, so no Java array stays pinned and there is nothing
    // to release afterwards.
    std::vector<jint> idValues(static_cast<std::size_t>(count));
    std::vector<jfloat> xValues(idValues.size());
    std::vector<jfloat> yValues(idValues.size());
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    env->GetFloatArrayRegion(xs, 0, count, xValues.data());
    env->GetFloatArrayRegion(ys, 0, count, yValues.data());

    // With ids {3, 7}, xs {10, 50} and ys {20, 60}, touch 3 is at (10, 20) and touch 7 at (50,
    // 60). Empty arrays pass the checks too and reach the host as an empty list.
    std::vector<eng::TouchInput> touches(idValues.size());
    for (std::size_t i = 0; i < touches.size(); ++i) {
        touches[i].id = idValues[i];
        touches[i].viewLocation = eng::Point(xValues[i], yValues[i]);
    }
    android::AndroidHost::shared().touches(phase, touches);
}

JNIEXPORT jboolean JNICALL Java_org_tessarix_eng_EngineRenderer_nativeKeyDown(JNIEnv*, jobject, jint keyCode)
{
    // The host's answer goes back to Java as the call's result, as in nativeRender.
    return android::AndroidHost::shared().keyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_tessarix_eng_EngineRenderer_nativeOnPause(JNIEnv*, jobject)
{
    android::AndroidHost::shared().enterBackground();
}

JNIEXPORT void JNICALL Java_org_tessarix_eng_EngineRenderer_nativeOnResume(JNIEnv*, jobject)
{
    android::AndroidHost::shared().enterForeground();
}

} // extern "C"
