package com.holvenmark.tessarix;

/** A tools class whose methods fail on the device. */
public final class TessariTools {
    private TessariTools() {
    }

    public static float getDisplayDiagonalInches() {
        throw new IllegalStateException("no display metrics yet");
    }

    public static boolean isAdsVersionEnabled() {
        throw new IllegalStateException("no build flags");
    }
}
