#include "platform/android/JniSupport.h"

namespace android {
namespace {
JavaVM* sJavaVM = nullptr; // owned by the Java side
} // namespace

void JniSupport::setJavaVM(JavaVM* vm)
{
    sJavaVM = vm;
}

JavaVM* JniSupport::javaVM()
{
    return sJavaVM;
}

} // namespace android
