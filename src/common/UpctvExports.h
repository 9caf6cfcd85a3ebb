#pragma once
/* The UPCTV engine library's exports, as function types: what the library defines, what the
   program looks up by name and what the simulated engine registers. Plain C calls, every
   argument and result 32 bits; on 32-bit Windows they use the stdcall convention. Texts are
   NUL-terminated Windows-1252. A call the engine accepts returns 1, one it refuses 0. */
#include <stdint.h>

#if defined(_WIN32) && defined(__i386__)
#define UPCTV_CALL __stdcall
#else
#define UPCTV_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* upcTVRead: queues a copy of the text behind what is being spoken and returns at once. */
typedef int32_t UPCTV_CALL UpctvRead(const char* text);
/* upcTVReadFile: reads aloud the text of a file (UTF-8 when valid, else Windows-1252). */
typedef int32_t UPCTV_CALL UpctvReadFile(const char* path);
/* upcTVStatus: non-zero while speaking, paused or with text queued; the argument is unused. */
typedef int32_t UPCTV_CALL UpctvStatus(int32_t unused);
/* upcTVStop: silences the speech at once and drops what is queued. */
typedef int32_t UPCTV_CALL UpctvStop(void);
typedef int32_t UPCTV_CALL UpctvPause(void);
typedef int32_t UPCTV_CALL UpctvResume(void);
/* upcTVSetSpeed: 1..255, 100 the normal rate; other values are ignored. Applies to texts read
   afterwards. */
typedef int32_t UPCTV_CALL UpctvSetSpeed(int32_t speed);
/* upcTVSetLanguage: 'c' (99) Catalan, 'e' (101) Castilian; other values are ignored. */
typedef int32_t UPCTV_CALL UpctvSetLanguage(int32_t language);
/* upcTVSetSpeaker: 0, 1 or 2; which of them is the male voice depends on the language. */
typedef int32_t UPCTV_CALL UpctvSetSpeaker(int32_t speaker);
typedef int32_t UPCTV_CALL UpctvAbout(void);

/* Beyond the ten, our libupctv.so's own, which another library may lack: the program then goes
   on without it. upcTVSetWordHandler: from the call on, handler(context, offset, length) is
   called on the engine's own thread as each word of a text starts to be heard: where it starts
   in the text and its length, in characters (bytes of a text given to upcTVRead). A null
   handler ends the calls; the call returns once no call of the handler before it runs. */
typedef void UPCTV_CALL UpctvWordHandler(void* context, int32_t offset, int32_t length);
typedef int32_t UPCTV_CALL UpctvSetWordHandler(UpctvWordHandler* handler, void* context);

#ifdef __cplusplus
}
#endif
