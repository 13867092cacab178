/*
 * KAPOBBS: log layouts of the supported online services.
 *
 * The reader hands the library a window of log lines that begins at the line under test and asks
 * whether a message header begins there (BBS_CheckHeader) or whether the current message ends
 * there (BBS_CheckFooter). Texts are zero-terminated Shift-JIS, lines keep their CR LF.
 *
 * The functions are listed in the order of their ordinals, 1 to 11.
 */
#ifndef KAPOBBS_H
#define KAPOBBS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(KAPOBBS_BUILD)
#define KAPOBBS_API __attribute__((visibility("default")))
#else
#define KAPOBBS_API
#endif

/*
 * One recognised header; 444 bytes, little-endian int32, texts zero-terminated in fixed arrays.
 * Readers stop at the first zero byte of a text and never read past its array: `date` may fill
 * all of its 12 bytes (the long dates of GENIE), so take at most sizeof(date) bytes of it.
 * Texts keep the bytes of their line, blanks and a trailing CR LF included.
 */
typedef struct BBSHeaderInfo {
  int32_t headerLine;    /* offset of the header's first line in the window; always 0 */
  int32_t footerLine;    /* BBS_CheckFooter: 0 or 1, the first line after the message */
  char forum[64];        /* "MAIL" for mail, a PEOPLE forum word, else empty */
  char board[64];        /* board, conference, category or mailbox */
  int32_t messageNumber;
  char id[16];           /* sender's user ID */
  char nickname[128];    /* sender's handle or name */
  char title[128];
  int32_t boardNumber;   /* conference or topic number; 1 for NIFTY and PCVAN mail, 2 for PEOPLE mail */
  char date[12];         /* may be unterminated when 12 bytes long: see above */
  char time[12];
  int32_t commentTo;     /* number of the message commented on, 0 if none */
} BBSHeaderInfo;

#ifdef __cplusplus
static_assert(sizeof(BBSHeaderInfo) == 444, "BBSHeaderInfo is 444 bytes");
static_assert(offsetof(BBSHeaderInfo, headerLine) == 0, "headerLine");
static_assert(offsetof(BBSHeaderInfo, footerLine) == 4, "footerLine");
static_assert(offsetof(BBSHeaderInfo, forum) == 8, "forum");
static_assert(offsetof(BBSHeaderInfo, board) == 72, "board");
static_assert(offsetof(BBSHeaderInfo, messageNumber) == 136, "messageNumber");
static_assert(offsetof(BBSHeaderInfo, id) == 140, "id");
static_assert(offsetof(BBSHeaderInfo, nickname) == 156, "nickname");
static_assert(offsetof(BBSHeaderInfo, title) == 284, "title");
static_assert(offsetof(BBSHeaderInfo, boardNumber) == 412, "boardNumber");
static_assert(offsetof(BBSHeaderInfo, date) == 416, "date");
static_assert(offsetof(BBSHeaderInfo, time) == 428, "time");
static_assert(offsetof(BBSHeaderInfo, commentTo) == 440, "commentTo");
#else
_Static_assert(sizeof(BBSHeaderInfo) == 444, "BBSHeaderInfo is 444 bytes");
#endif

/* 1: number of services, 4. */
KAPOBBS_API int BBS_GetBBSCount(void);

/* 2: name of service `index` ("NIFTY", "PCVAN", "GENIE", "PEOPLE"); NULL out of range.
 * The text lives in the library's constant table. */
KAPOBBS_API const char* BBS_GetBBSName(unsigned index);

/* 3: index of the first service whose name `name` matches as a prefix pattern (wildcards
 * "#", "%", "*", "?", escape "\"); -1 for none or a NULL name. The empty name gives 0. */
KAPOBBS_API int BBS_IsBBSName(const char* name);

/* 4: 1 when a header of `service` begins at lines[0]; `info` is cleared first (all but
 * footerLine) and filled on a match. Reads at most min(count, 6) lines, each terminated. */
KAPOBBS_API int BBS_CheckHeader(char** lines, int count, const char* service, BBSHeaderInfo* info);

/* 5: 1 when the current message ends at lines[0] (footerLine 0) or right after it
 * (footerLine 1). Writes only footerLine (0 when the answer is 0); the PEOPLE rules read the
 * forum that the preceding header match left in `info`. "PEOPLE-MAIL" is accepted here too. */
KAPOBBS_API int BBS_CheckFooter(char** lines, int count, const char* service, BBSHeaderInfo* info);

/* 6: no effect. */
KAPOBBS_API void BBS_Init(unsigned long mainFrame);

/* 7: no effect. */
KAPOBBS_API void BBS_Terminate(void);

/* 8: the version line into text1, the notice line into text2, each cut to size - 1 bytes,
 * zero-filled and terminated; returns text2. Needs size >= 1 and two buffers of size bytes. */
KAPOBBS_API char* BBS_About(char* text1, char* text2, int size);

/* 9: no effect. */
KAPOBBS_API void BBS_FileOpen(const char* path);

/* 10: no effect. */
KAPOBBS_API void BBS_FileClose(void);

/* 11: no effect. */
KAPOBBS_API void BBS_BBSSelect(const char* service);

#ifdef __cplusplus
}
#endif

#endif
