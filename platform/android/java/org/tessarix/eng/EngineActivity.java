package org.tessarix.eng;

/**
 * The engine's side of the app's activity. It loads libtessarix.so and hands the lifecycle and
 * the input, which arrive on the UI thread, to the GL thread where the engine runs. On a phone an
 * android.app.Activity with a GLSurfaceView creates it and forwards its onPause, onResume,
 * onKeyDown and touch events; nothing here needs the Android SDK.
 */
public class EngineActivity {
    /** What the activity needs from the platform around it. */
    public interface Platform {
        /** Runs the event on the GL thread (GLSurfaceView.queueEvent on a phone). */
        void queueOnGlThread(Runnable event);

        /**
         * Closes the app once the engine has ended. On a phone this finishes the activity and
         * ends the process: the engine starts once per process.
         */
        void finish();

        /** Asks the GL view for one frame (GLSurfaceView.requestRender). */
        void requestRender();

        /** Sets the GL view's render mode (GLSurfaceView.setRenderMode). */
        void setRenderMode(int mode);

        /**
         * Runs the callback on the UI thread at the display's next frame (Choreographer's
         * postFrameCallback on a phone).
         */
        void postFrameCallback(Runnable callback);
    }

    static {
        System.loadLibrary("tessarix");
    }

    private final Platform mPlatform;
    private final EngineRenderer mRenderer;

    public EngineActivity(Platform platform) {
        mPlatform = platform;
        mRenderer = new EngineRenderer(new EngineRenderer.View() {
            @Override
            public void requestRender() {
                platform.requestRender();
            }

            @Override
            public void setRenderMode(int mode) {
                platform.setRenderMode(mode);
            }

            @Override
            public void stepAtNextFrame(Runnable step) {
                platform.postFrameCallback(() -> platform.queueOnGlThread(step));
            }

            @Override
            public void onEngineEnded() {
                platform.finish();
            }
        });
    }

    /** The renderer the GL view calls. */
    public EngineRenderer renderer() {
        return mRenderer;
    }

    public void onPause() {
        mPlatform.queueOnGlThread(mRenderer::onPause);
    }

    public void onResume() {
        mPlatform.queueOnGlThread(mRenderer::onResume);
    }

    /** True when the engine takes the key; it is then handled on the GL thread. */
    public boolean onKeyDown(int keyCode) {
        if (!EngineRenderer.takesKey(keyCode)) {
            return false;
        }
        mPlatform.queueOnGlThread(() -> mRenderer.keyDown(keyCode));
        return true;
    }

    /**
     * One touch event in view pixels; see EngineRenderer's TOUCH_ phases. The arrays are copied,
     * since the caller may reuse them before the GL thread gets to the event.
     */
    public void onTouches(int phase, int[] ids, float[] xs, float[] ys) {
        final int[] idsCopy = ids.clone();
        final float[] xsCopy = xs.clone();
        final float[] ysCopy = ys.clone();
        mPlatform.queueOnGlThread(() -> mRenderer.touches(phase, idsCopy, xsCopy, ysCopy));
    }
}
