package org.tessarix.eng;

/**
 * Drives the native engine in libtessarix.so. On a phone the GLSurfaceView's renderer forwards
 * its three calls here; every method runs on that view's GL thread with the GL context current,
 * which is the one thread the engine runs on.
 */
public final class EngineRenderer {
    /** Told, on the GL thread, once the engine has ended (the player quit the game). */
    public interface EndListener {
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

    private final EndListener mEndListener;
    private boolean mContextIsNew;
    private boolean mEnded;

    public EngineRenderer(EndListener endListener) {
        mEndListener = endListener;
    }

    /** True for the keys the engine handles; the system keeps every other key. */
    public static boolean takesKey(int keyCode) {
        return keyCode == KEYCODE_BACK || keyCode == KEYCODE_MENU;
    }

    /** A GL context was created: the first one, or a new one after the old one was lost. */
    public void onSurfaceCreated() {
        mContextIsNew = true;
    }

    /**
     * The surface has its size. After a new context the engine starts (the first time) or
     * uploads again what the lost context held; a mere size change leaves it alone.
     */
    public void onSurfaceChanged(int width, int height) {
        if (!mContextIsNew) {
            return;
        }
        mContextIsNew = false;
        nativeInit(width, height);
    }

    public void onDrawFrame() {
        if (mEnded) {
            return;
        }
        if (!nativeRender()) {
            mEnded = true;
            mEndListener.onEngineEnded();
        }
    }

    /** One touch event: a phase and, per finger, its id and its place in view pixels. */
    public void touches(int phase, int[] ids, float[] xs, float[] ys) {
        nativeTouches(phase, ids, xs, ys);
    }

    /** True when the engine took the key. */
    public boolean keyDown(int keyCode) {
        return nativeKeyDown(keyCode);
    }

    /** The app went to the background. */
    public void onPause() {
        nativeOnPause();
    }

    /** The app is about to come back. */
    public void onResume() {
        nativeOnResume();
    }

    private native void nativeInit(int width, int height);

    private native boolean nativeRender();

    private native void nativeTouches(int phase, int[] ids, float[] xs, float[] ys);

    private native boolean nativeKeyDown(int keyCode);

    private native void nativeOnPause();

    private native void nativeOnResume();
}
