package org.tessarix.engtest;

import org.tessarix.eng.EngineActivity;
import org.tessarix.eng.EngineRenderer;

/**
 * Plays the phone's part for the JNI test. The test's own thread holds the GL context and
 * serves as the GL thread, so queued events run at once.
 */
public final class JniHarness {
    private static EngineActivity sActivity;
    private static boolean sFinished;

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
        });
    }

    /** A new GL context and its surface of that size, in the order GLSurfaceView reports them. */
    public static void surfaceReady(int width, int height) {
        EngineRenderer renderer = sActivity.renderer();
        renderer.onSurfaceCreated();
        renderer.onSurfaceChanged(width, height);
    }

    /** Frames as the view draws them, one every 1/60 s. */
    public static void drawFrames(int count) throws InterruptedException {
        for (int i = 0; i < count && !sFinished; ++i) {
            sActivity.renderer().onDrawFrame();
            Thread.sleep(16);
        }
    }

    public static void pause() {
        sActivity.onPause();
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
