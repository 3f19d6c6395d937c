package org.tessarix.eng;

/**
 * Drives the native engine in libtessarix.so. On a phone the GLSurfaceView's renderer forwards
 * its three calls here; every method runs on that view's GL thread with the GL context current,
 * which is the one thread the engine runs on.
 *
 * <p>The view renders on request only. The game's logic steps once per display frame while it has
 * something to do (actions, timers, a scene change, particles), and a frame is rendered only when
 * a step or an input changed what the stage shows; a settled screen steps nothing and draws
 * nothing until the next touch, key or return from the background.
 */
public final class EngineRenderer {
    /** What the renderer needs of the GL view around it. */
    public interface View {
        /** One frame soon: onDrawFrame follows on the GL thread (GLSurfaceView.requestRender). */
        void requestRender();

        /** RENDERMODE_WHEN_DIRTY or RENDERMODE_CONTINUOUSLY (GLSurfaceView.setRenderMode). */
        void setRenderMode(int mode);

        /** Runs the step on the GL thread at the display's next frame. */
        void stepAtNextFrame(Runnable step);

        /** Told, on the GL thread, once the engine has ended (the player quit the game). */
        void onEngineEnded();
    }

    /** Touch phases as the native side numbers them. */
    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    /** Android's key codes of the two keys the game takes. */
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;

    /** GLSurfaceView's render modes, by their values there. */
    public static final int RENDERMODE_WHEN_DIRTY = 0;
    public static final int RENDERMODE_CONTINUOUSLY = 1;

    /** What a native step reports, as flags. */
    static final int STEP_ENDED = 1;
    static final int STEP_CHANGED = 2;
    static final int STEP_PENDING = 4;

    private final View mView;
    private boolean mContextIsNew;
    private boolean mStarted;
    private boolean mStepAsked;
    private int mStepGeneration;
    private boolean mEnded;
    private int mWidth;
    private int mHeight;

    public EngineRenderer(View view) {
        mView = view;
    }

    /** True for the keys the engine handles; the system keeps every other key. */
    public static boolean takesKey(int keyCode) {
        return keyCode == KEYCODE_BACK || keyCode == KEYCODE_MENU;
    }

    /** A GL context was created: the first one, or a new one after the old one was lost. */
    public void onSurfaceCreated() {
        mContextIsNew = true;
        mView.setRenderMode(RENDERMODE_WHEN_DIRTY);
    }

    /**
     * The surface has its size. After a new context the engine starts (the first time) or
     * uploads again what the lost context held; a new size (the phone turned, a split screen, a
     * foldable opened) is laid out at once, also when it comes with a new context. The view
     * renders a frame after this call by itself.
     */
    public void onSurfaceChanged(int width, int height) {
        final boolean resized = mStarted && (width != mWidth || height != mHeight);
        if (mContextIsNew) {
            mContextIsNew = false;
            nativeInit(width, height);
            mStarted = true;
        }
        if (resized) {
            nativeResize(width, height);
        }
        mWidth = width;
        mHeight = height;
        stepSoon();
    }

    /** Draws the stage as it is: the view swaps after every call, asked for or not. */
    public void onDrawFrame() {
        if (mEnded) {
            return;
        }
        if (!nativeRender()) {
            end();
        }
    }

    /** One touch event: a phase and, per finger, its id and its place in view pixels. */
    public void touches(int phase, int[] ids, float[] xs, float[] ys) {
        nativeTouches(phase, ids, xs, ys);
        stepSoon();
    }

    /** True when the engine took the key. */
    public boolean keyDown(int keyCode) {
        final boolean taken = nativeKeyDown(keyCode);
        stepSoon();
        return taken;
    }

    /** The app went to the background: nothing steps until it is back. */
    public void onPause() {
        nativeOnPause();
    }

    /** The app is about to come back. */
    public void onResume() {
        nativeOnResume();
        // A step asked for before the pause may never come back (frame callbacks can be dropped
        // while the app is away): a new one is asked for and the old one ignored if it does.
        ++mStepGeneration;
        mStepAsked = false;
        stepSoon();
    }

    /** Asks for one step at the display's next frame, unless one is asked for already. */
    private void stepSoon() {
        if (mStepAsked || mEnded || !mStarted) {
            return;
        }
        mStepAsked = true;
        final int generation = mStepGeneration;
        mView.stepAtNextFrame(() -> step(generation));
    }

    private void step(int generation) {
        if (generation != mStepGeneration) {
            return;
        }
        mStepAsked = false;
        if (mEnded) {
            return;
        }
        final int flags = nativeStep();
        if ((flags & STEP_ENDED) != 0) {
            end();
            return;
        }
        if ((flags & STEP_CHANGED) != 0) {
            mView.requestRender();
        }
        if ((flags & STEP_PENDING) != 0) {
            stepSoon();
        }
    }

    private void end() {
        mEnded = true;
        mView.onEngineEnded();
    }

    private native void nativeInit(int width, int height);

    private native void nativeResize(int width, int height);

    private native int nativeStep();

    private native boolean nativeRender();

    private native void nativeTouches(int phase, int[] ids, float[] xs, float[] ys);

    private native boolean nativeKeyDown(int keyCode);

    private native void nativeOnPause();

    private native void nativeOnResume();
}
