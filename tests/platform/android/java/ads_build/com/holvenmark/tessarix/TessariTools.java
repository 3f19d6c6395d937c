package com.holvenmark.tessarix;

/** The tools class of an ads build on a 5.5-inch phone. */
public final class TessariTools {
    private TessariTools() {
    }

    public static float getDisplayDiagonalInches() {
        return 5.5f;
    }

    public static boolean isAdsVersionEnabled() {
        return true;
    }
}
