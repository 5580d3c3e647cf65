#pragma once

namespace engine::browser {

/// Whether the game runs in a web page. A page has one thread (threads would need cross-origin
/// isolation from the server), so what runs on a thread of its own elsewhere runs inline there.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kInPage = true;
#else
inline constexpr bool kInPage = false;
#endif
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

/// In a page the data folder lives in memory and is copied to the browser's IndexedDB store. The
/// page loads it from there before the game starts (see app/web/pre.js).
/// False when the browser refused its store at start-up or a later write to it failed (private
/// mode, storage full): the session plays on, and what it saves is lost with the page. Always true
/// outside a page.
bool StorageAvailable();
/// Starts copying the data folder's changes to the browser's store; a call while a copy runs makes
/// one more copy after it. Nothing outside a page, where the files are already on disk.
void FlushStorage();

}  // namespace engine::browser
