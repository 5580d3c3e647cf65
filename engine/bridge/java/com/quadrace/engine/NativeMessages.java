package com.quadrace.engine;

/** The way back from Java to the game: a message to a named engine object, delivered on the game's main thread between frames. */
public final class NativeMessages {
    private NativeMessages() {}

    /** Safe to call from any thread. */
    public static native void sendMessage(String receiver, String method, String message);
}
