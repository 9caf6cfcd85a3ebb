#pragma once
// The exports of libupctv.so; their calls are described with their types.
#include "common/UpctvExports.h"

#ifdef __cplusplus
extern "C" {
#endif

#define UPCTV_EXPORT __attribute__((visibility("default")))

UPCTV_EXPORT UpctvRead upcTVRead;
UPCTV_EXPORT UpctvReadFile upcTVReadFile;
UPCTV_EXPORT UpctvStatus upcTVStatus;
UPCTV_EXPORT UpctvStop upcTVStop;
UPCTV_EXPORT UpctvPause upcTVPause;
UPCTV_EXPORT UpctvResume upcTVResume;
UPCTV_EXPORT UpctvSetSpeed upcTVSetSpeed;
UPCTV_EXPORT UpctvSetLanguage upcTVSetLanguage;
UPCTV_EXPORT UpctvSetSpeaker upcTVSetSpeaker;
UPCTV_EXPORT UpctvAbout upcTVAbout;
UPCTV_EXPORT UpctvSetWordHandler upcTVSetWordHandler;

#ifdef __cplusplus
}
#endif
