#include "JvmCase.h"

#include "OffscreenGl.h"

#include "engine/base/Application.h"
#include "engine/director/Director.h"
#include "engine/gfx/Texture2D.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "platform/android/JniSupport.h"

#include <GLES/gl.h>
#include <cxxabi.h>
#include <dlfcn.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace androidtest {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

void fact(const char* name, const std::string& value)
{
    std::printf("%s=%s\n", name, value.c_str());
    std::fflush(stdout);
}

void fact(const char* name, long value)
{
    fact(name, std::to_string(value));
}

int fail(const std::string& why)
{
    fact("error", why);
    return 1;
}

template <class T>
std::string className(const T* object)
{
    if (!object)
        return "none";
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*object).name();
    std::free(demangled);
    return name;
}

// The screen shown: the layer inside the running scene, as the driver's dump names it.
std::string screenName(const eng::Scene* scene)
{
    if (scene && !scene->children().empty())
        return className(scene->children().front());
    return className(scene);
}

// The textures the running scene's sprites and batches draw with.
void collectTextures(const eng::Node* node, std::set<const eng::Texture2D*>& textures)
{
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(node); sprite && sprite->texture())
        textures.insert(sprite->texture());
    if (const auto* batch = dynamic_cast<const eng::SpriteBatch*>(node); batch && batch->texture())
        textures.insert(batch->texture());
    for (const eng::Node* child : node->children())
        collectTextures(child, textures);
}

// The menu item on stage whose text starts with `prefix`, or null.
const eng::MenuItemLabel* findItem(const eng::Node* node, const std::string& prefix)
{
    if (const auto* item = dynamic_cast<const eng::MenuItemLabel*>(node); item && item->string().rfind(prefix, 0) == 0)
        return item;
    for (const eng::Node* child : node->children())
        if (const eng::MenuItemLabel* found = findItem(child, prefix))
            return found;
    return nullptr;
}

// How many of the textures have a live GL texture in the current context.
long liveTextures(const std::set<const eng::Texture2D*>& textures)
{
    long live = 0;
    for (const eng::Texture2D* texture : textures)
        live += texture->name() != 0 && glIsTexture(texture->name()) ? 1 : 0;
    return live;
}

// The exported globals as other native code of the app finds them.
void globalFacts(const char* suffix)
{
    void* library = dlopen(TESSARIX_JNI_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    const auto* diagonal =
        library ? static_cast<const float*>(dlsym(library, "TESSARI_GLOBAL_DISPLAY_DIAGONAL")) : nullptr;
    const auto* ads =
        library ? static_cast<const unsigned char*>(dlsym(library, "TESSARI_GLOBAL_ISADSENABLED")) : nullptr;
    char value[32];
    std::snprintf(value, sizeof value, "%.3f", diagonal ? static_cast<double>(*diagonal) : -99.0);
    fact((std::string("diagonal") + suffix).c_str(), diagonal ? value : "missing");
    fact((std::string("ads") + suffix).c_str(), ads ? std::to_string(*ads) : "missing");
    if (library)
        dlclose(library);
}

class Jvm {
public:
    bool start(const std::string& classpath, std::string& error)
    {
        std::string classpathOption = "-Djava.class.path=" + classpath;
        std::string libraryOption = std::string("-Djava.library.path=") + TESSARIX_JNI_LIBRARY_DIR;
        // -Xcheck:jni reports JNI misuse, e.g. a call made while an exception is pending.
        std::vector<JavaVMOption> options(3);
        options[0].optionString = classpathOption.data();
        options[1].optionString = libraryOption.data();
        options[2].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            error = "JNI_CreateJavaVM failed";
            return false;
        }
        harness = env->FindClass("org/tessarix/engtest/JniHarness");
        if (!harness) {
            env->ExceptionDescribe();
            error = "the harness class is not on the class path";
            return false;
        }
        return true;
    }

    // A static method of the harness; false (the Java exception described on stderr) when it threw.
    bool call(const char* name, const char* signature, ...)
    {
        jmethodID method = env->GetStaticMethodID(harness, name, signature);
        if (!method) {
            env->ExceptionDescribe();
            return false;
        }
        va_list args;
        va_start(args, signature);
        lastBoolean = JNI_FALSE;
        lastInt = 0;
        const char result = signature[std::string(signature).size() - 1];
        if (result == 'Z')
            lastBoolean = env->CallStaticBooleanMethodV(harness, method, args);
        else if (result == 'I')
            lastInt = env->CallStaticIntMethodV(harness, method, args);
        else
            env->CallStaticVoidMethodV(harness, method, args);
        va_end(args);
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            return false;
        }
        return true;
    }

    // What the app's activity does first on a phone, when its tools class can take the metrics.
    void reportDisplayMetrics(int width, int height, float dpi)
    {
        jclass tools = env->FindClass("com/holvenmark/tessarix/TessariTools");
        jmethodID method = tools ? env->GetStaticMethodID(tools, "setDisplayMetrics", "(IIFF)V") : nullptr;
        env->ExceptionClear();
        if (method) {
            env->CallStaticVoidMethod(tools, method, width, height, dpi, dpi);
            if (env->ExceptionCheck())
                env->ExceptionDescribe();
        }
        if (tools)
            env->DeleteLocalRef(tools);
    }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass harness = nullptr;
    jboolean lastBoolean = JNI_FALSE;
    jint lastInt = 0;
};

} // namespace

int runJvmCase(const std::string& classpath)
{
    std::string error;
    static OffscreenGl gl;
    if (!gl.open(kWidth, kHeight, error))
        return fail(error);
    Jvm jvm;
    if (!jvm.start(classpath, error))
        return fail(error);

    if (!jvm.call("createActivity", "()V"))
        return fail("the activity could not load the library");
    fact("vm_handed", android::JniSupport::javaVM() == jvm.vm ? 1 : 0);
    void* library = dlopen(TESSARIX_JNI_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    using OnLoad = jint (*)(JavaVM*, void*);
    auto onLoad = library ? reinterpret_cast<OnLoad>(dlsym(library, "JNI_OnLoad")) : nullptr;
    char version[16];
    std::snprintf(version, sizeof version, "0x%x", onLoad ? static_cast<unsigned>(onLoad(jvm.vm, nullptr)) : 0u);
    fact("onload_version", version);
    // What other native code of the app reads before any native init.
    globalFacts("_loaded");

    // 1200 x 1600 pixels at 200 dpi: a 10-inch tablet.
    jvm.reportDisplayMetrics(1200, 1600, 200.0f);

    // First surface.
    if (!jvm.call("surfaceReady", "(II)V", kWidth, kHeight))
        return fail("the first native init threw");
    globalFacts("_first");
    const eng::Application* application = eng::Application::shared();
    fact("application", className(application));
    if (!jvm.call("drawFrames", "(I)V", 2))
        return fail("drawing threw");
    eng::Director& director = eng::Director::shared();
    const eng::Scene* scene = director.runningScene();
    fact("scene", screenName(scene));
    const std::size_t sceneCount = director.sceneCount();
    std::set<const eng::Texture2D*> textures;
    if (scene)
        collectTextures(scene, textures);
    fact("scene_textures", static_cast<long>(textures.size()));

    // The drawing context is lost and a new one made, as after a return from the background.
    if (!gl.recreateContext(error))
        return fail(error);
    fact("live_textures_in_new_context", liveTextures(textures));
    fact("blend_in_new_context", glIsEnabled(GL_BLEND) ? 1 : 0);
    if (!jvm.call("surfaceReady", "(II)V", kWidth, kHeight))
        return fail("the second native init threw");
    globalFacts("_second");
    fact("live_textures_after_second_init", liveTextures(textures));
    fact("blend_after_second_init", glIsEnabled(GL_BLEND) ? 1 : 0);
    fact("same_application", eng::Application::shared() == application ? 1 : 0);
    fact("same_scene", director.runningScene() == scene && director.sceneCount() == sceneCount ? 1 : 0);

    // The app's lifecycle through the activity.
    if (!jvm.call("pause", "()V"))
        return fail("pausing threw");
    fact("paused_in_background", director.isPaused() && !director.isAnimating() ? 1 : 0);
    if (!jvm.call("resume", "()V"))
        return fail("resuming threw");
    fact("running_after_return", !director.isPaused() && director.isAnimating() ? 1 : 0);
    if (!jvm.call("drawFrames", "(I)V", 1))
        return fail("drawing after the return threw");
    fact("scene_after_return", screenName(director.runningScene()));

    // The system keeps the keys the game does not take; the back key is the game's.
    if (!jvm.call("keyDown", "(I)Z", 24))
        return fail("the volume key threw");
    fact("takes_volume_key", jvm.lastBoolean ? 1 : 0);
    if (!jvm.call("keyDown", "(I)Z", 4))
        return fail("the back key threw");
    fact("takes_back_key", jvm.lastBoolean ? 1 : 0);

    // Frames as they come until the splash has handed over to the main menu.
    for (int frame = 0; frame < 600 && (screenName(director.runningScene()) != "MenuMain" || director.isInTransition());
         ++frame) {
        if (!jvm.call("drawFrames", "(I)V", 1))
            return fail("drawing towards the main menu threw");
    }
    fact("main_menu_reached", screenName(director.runningScene()) == "MenuMain" ? 1 : 0);

    // The phone turned and back: the menu is laid out for each new size at once; the same size
    // again changes nothing.
    const auto windowFact = [&director](const char* name) {
        const eng::Size size = director.winSize();
        fact(name, std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
    };
    const eng::Scene* beforeTurn = director.runningScene();
    if (!jvm.call("surfaceResized", "(II)V", kHeight, kWidth) || !jvm.call("drawFrames", "(I)V", 1))
        return fail("turning the surface threw");
    windowFact("window_turned");
    fact("menu_after_turn", screenName(director.runningScene()));
    fact("same_scene_after_turn", director.runningScene() == beforeTurn ? 1 : 0);
    if (!jvm.call("surfaceResized", "(II)V", kWidth, kHeight) ||
        !jvm.call("surfaceResized", "(II)V", kWidth, kHeight) || !jvm.call("drawFrames", "(I)V", 1))
        return fail("turning the surface back threw");
    windowFact("window_turned_back");

    // Settled, the menu renders nothing and asks for no steps, until a touch.
    if (!jvm.call("drawFrames", "(I)V", 120) || !jvm.call("framesDrawn", "()I"))
        return fail("settling the main menu threw");
    const jint drawnSettled = jvm.lastInt;
    if (!jvm.call("drawFrames", "(I)V", 60) || !jvm.call("framesDrawn", "()I"))
        return fail("idling on the main menu threw");
    fact("frames_drawn_while_settled", static_cast<long>(jvm.lastInt - drawnSettled));
    if (!jvm.call("stepsAsked", "()Z"))
        return fail("asking for steps threw");
    fact("steps_asked_while_settled", jvm.lastBoolean ? 1 : 0);
    if (!jvm.call("renderMode", "()I"))
        return fail("asking for the render mode threw");
    fact("render_mode", static_cast<long>(jvm.lastInt));
    if (!jvm.call("tap", "(FF)V", 1.0, 1.0) || !jvm.call("drawFrames", "(I)V", 1) || !jvm.call("framesDrawn", "()I"))
        return fail("touching the main menu threw");
    fact("frames_drawn_after_a_touch", static_cast<long>(jvm.lastInt - drawnSettled));

    // A tap on the music switch through the activity's touch events flips it.
    const eng::MenuItemLabel* music = director.runningScene() ? findItem(director.runningScene(), "MUSIC ") : nullptr;
    if (!music)
        return fail("the main menu has no music switch");
    fact("music_before_tap", music->string());
    const eng::Point centre = director.convertToUI(
        music->convertToWorldSpace(eng::Point(music->contentSize().width / 2, music->contentSize().height / 2)));
    if (!jvm.call("tap", "(FF)V", static_cast<double>(centre.x), static_cast<double>(centre.y)) ||
        !jvm.call("drawFrames", "(I)V", 1))
        return fail("tapping threw");
    // The item may have been rebuilt with the new text.
    music = findItem(director.runningScene(), "MUSIC ");
    fact("music_after_tap", music ? music->string() : "none");
    if (!jvm.call("malformedTouch", "()V"))
        return fail("a malformed touch threw");

    // The back key on the main menu ends the game, and the activity finishes.
    if (!jvm.call("keyDown", "(I)Z", 4) || !jvm.call("drawFrames", "(I)V", 2) || !jvm.call("finished", "()Z"))
        return fail("ending from the main menu threw");
    fact("finished_after_back_on_main_menu", jvm.lastBoolean ? 1 : 0);
    return 0;
}

} // namespace androidtest
