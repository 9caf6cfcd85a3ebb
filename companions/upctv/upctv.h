#pragma once
// The exports of libupctv.so: plain C calls, every argument and result 32 bits. Texts are
// NUL-terminated Windows-1252. A call the engine accepts returns 1, one it refuses 0.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define UPCTV_EXPORT __attribute__((visibility("default")))

// Queues a copy of the text behind what is being spoken and returns at once.
UPCTV_EXPORT int32_t upcTVRead(const char* text);
// Reads aloud the text of a file (UTF-8 when valid, else Windows-1252).
UPCTV_EXPORT int32_t upcTVReadFile(const char* path);
// Non-zero while speaking, paused or with text queued.
UPCTV_EXPORT int32_t upcTVStatus(int32_t unused);
// Silences the speech at once and drops what is queued.
UPCTV_EXPORT int32_t upcTVStop(void);
UPCTV_EXPORT int32_t upcTVPause(void);
UPCTV_EXPORT int32_t upcTVResume(void);
// 1..255, 100 the normal rate; other values are ignored. Applies to texts read afterwards.
UPCTV_EXPORT int32_t upcTVSetSpeed(int32_t speed);
// 'c' (99) Catalan, 'e' (101) Castilian; other values are ignored.
UPCTV_EXPORT int32_t upcTVSetLanguage(int32_t language);
// 0, 1 or 2; which of them is the male voice depends on the language.
UPCTV_EXPORT int32_t upcTVSetSpeaker(int32_t speaker);
UPCTV_EXPORT int32_t upcTVAbout(void);

#ifdef __cplusplus
}
#endif
