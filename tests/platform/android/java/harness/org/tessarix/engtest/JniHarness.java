package org.tessarix.engtest;

import java.util.ArrayList;
import java.util.List;
import org.tessarix.eng.EngineActivity;
import org.tessarix.eng.EngineRenderer;

/**
 * Plays the phone's part for the JNI test. The test's own thread holds the GL context and
 * serves as the GL thread, so queued events run at once. Display frames are played as a
 * GLSurfaceView and the Choreographer play them: first the frame callbacks asked for, then a
 * render when one was requested (or every frame in the continuous mode).
 */
public final class JniHarness {
    private static EngineActivity sActivity;
    private static boolean sFinished;
    private static boolean sRenderRequested;
    private static int sRenderMode = EngineRenderer.RENDERMODE_CONTINUOUSLY;
    private static int sFramesDrawn;
    private static List<Runnable> sFrameCallbacks = new ArrayList<>();

    private JniHarness() {
    }

    /** Creates the activity, which loads libtessarix.so. */
    public static void createActivity() {
        sActivity = new EngineActivity(new EngineActivity.Platform() {
            @Override
            public void queueOnGlThread(Runnable event) {
                event.run();
            }

            @Override
            public void finish() {
                sFinished = true;
            }

            @Override
            public void requestRender() {
                sRenderRequested = true;
            }

            @Override
            public void setRenderMode(int mode) {
                sRenderMode = mode;
            }

            @Override
            public void postFrameCallback(Runnable callback) {
                sFrameCallbacks.add(callback);
            }
        });
    }

    /** A new GL context and its surface of that size, in the order GLSurfaceView reports them. */
    public static void surfaceReady(int width, int height) {
        EngineRenderer renderer = sActivity.renderer();
        renderer.onSurfaceCreated();
        renderer.onSurfaceChanged(width, height);
        // The view renders once after every surface change.
        sRenderRequested = true;
    }

    /** The surface of the same context gets a new size (the phone turned, a split screen). */
    public static void surfaceResized(int width, int height) {
        sActivity.renderer().onSurfaceChanged(width, height);
        sRenderRequested = true;
    }

    /** Display frames, one every 1/60 s. */
    public static void drawFrames(int count) throws InterruptedException {
        for (int i = 0; i < count && !sFinished; ++i) {
            final List<Runnable> due = sFrameCallbacks;
            sFrameCallbacks = new ArrayList<>();
            for (Runnable callback : due) {
                callback.run();
            }
            if (sRenderRequested || sRenderMode == EngineRenderer.RENDERMODE_CONTINUOUSLY) {
                sRenderRequested = false;
                sActivity.renderer().onDrawFrame();
                ++sFramesDrawn;
            }
            Thread.sleep(16);
        }
    }

    /** Frames the view rendered (and swapped) so far. */
    public static int framesDrawn() {
        return sFramesDrawn;
    }

    /** True while the engine asked for a step at a coming display frame. */
    public static boolean stepsAsked() {
        return !sFrameCallbacks.isEmpty();
    }

    public static int renderMode() {
        return sRenderMode;
    }

    /** The app goes to the background; frame callbacks asked for meanwhile never come. */
    public static void pause() {
        sActivity.onPause();
        sFrameCallbacks.clear();
    }

    public static void resume() {
        sActivity.onResume();
    }

    /** One finger down and up at a place in view pixels. */
    public static void tap(float x, float y) {
        final int[] ids = {1};
        sActivity.onTouches(EngineRenderer.TOUCH_BEGAN, ids, new float[] {x}, new float[] {y});
        sActivity.onTouches(EngineRenderer.TOUCH_ENDED, ids, new float[] {x}, new float[] {y});
    }

    /** A touch event whose arrays disagree: one id, two x values, one y value. */
    public static void malformedTouch() {
        sActivity.onTouches(EngineRenderer.TOUCH_BEGAN, new int[] {7}, new float[] {1.0f, 2.0f}, new float[] {1.0f});
    }

    public static boolean keyDown(int keyCode) {
        return sActivity.onKeyDown(keyCode);
    }

    public static boolean finished() {
        return sFinished;
    }
}
