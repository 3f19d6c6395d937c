package com.holvenmark.tessarix;

/** A tools class from before the ads flag existed. */
public final class TessariTools {
    private TessariTools() {
    }

    public static float getDisplayDiagonalInches() {
        return 4.0f;
    }
}
