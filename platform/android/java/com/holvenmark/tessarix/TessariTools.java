package com.holvenmark.tessarix;

/**
 * The device facts the native library reads at start-up. The app's activity reports the
 * display's metrics here before the drawing surface exists.
 */
public final class TessariTools {
    /** Whether this build is the version with ads. */
    private static final boolean ADS_VERSION = false;

    private static float sDiagonalInches = -1.0f;

    private TessariTools() {
    }

    /**
     * The display's size in pixels and its density in pixels per inch along each axis. Values
     * that describe no display leave the diagonal unknown.
     */
    public static synchronized void setDisplayMetrics(int widthPixels, int heightPixels, float xdpi, float ydpi) {
        if (widthPixels <= 0 || heightPixels <= 0 || !(xdpi > 0.0f) || !(ydpi > 0.0f)) {
            sDiagonalInches = -1.0f;
            return;
        }
        final double widthInches = widthPixels / (double) xdpi;
        final double heightInches = heightPixels / (double) ydpi;
        sDiagonalInches = (float) Math.sqrt(widthInches * widthInches + heightInches * heightInches);
    }

    /** The display diagonal in inches; -1 while the metrics are unknown. */
    public static synchronized float getDisplayDiagonalInches() {
        return sDiagonalInches;
    }

    public static boolean isAdsVersionEnabled() {
        return ADS_VERSION;
    }
}
