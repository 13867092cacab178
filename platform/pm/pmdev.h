// Device contexts of printer queues: information contexts that answer a printer's capabilities
// and forms, and queued contexts that draw a job (DevEscape starts, pages and ends it).
//
// A queue is named by the logical address of DEVOPENSTRUC (the spooler's queue name, pmspl.h).
// Device-context handles are never reused: a call on a closed one fails with PMERR_INV_HDC.
#pragma once

#include "platform/pm/pmgpi.h"

enum : LONG {
  OD_QUEUED = 2,
  OD_DIRECT = 5,
  OD_INFO = 6,
  OD_METAFILE = 7,
  OD_MEMORY = 8,
};

// The data of DevOpenDC, as its leading fields; the call reads as many as its count says.
struct DEVOPENSTRUC {
  PSZ pszLogAddress;  // the queue name
  PSZ pszDriverName;  // the driver part of the queue's driver name
  PVOID pdriv;        // driver data (DRIVDATA): the queue's default, or with the job's form
  PSZ pszDataType;    // "PM_Q_STD"
  PSZ pszComment;
  PSZ pszQueueProcName;
  PSZ pszQueueProcParams;
  PSZ pszSpoolerParams;
  PSZ pszNetworkParams;
};
typedef PSZ* PDEVOPENDATA;

// Driver data of a queue: the job properties. The drivers here keep one property, the form a
// job prints on, by name in abGeneralData; empty (as in a queue's default data) means the
// printer's current form.
struct DRIVDATA {
  int32_t cb;
  int32_t lVersion;
  CHAR szDeviceName[32];
  CHAR abGeneralData[32];
};
typedef DRIVDATA* PDRIVDATA;

typedef LHANDLE HMF;

enum : LONG { DEV_ERROR = 0, DEV_OK = 1, DEV_BAD_PARAMETERS = 2, DEV_WARNING = 3 };
enum : LONG { DEVESC_ERROR = -1, DEVESC_NOTIMPLEMENTED = 0 };
enum : LONG {
  DEVESC_STARTDOC = 8150,
  DEVESC_ENDDOC = 8151,
  DEVESC_ABORTDOC = 8153,
  DEVESC_NEWFRAME = 16300,
};

// DevQueryCaps items.
enum : LONG {
  CAPS_FAMILY = 0,
  CAPS_WIDTH = 3,   // pels of the current form's printable area
  CAPS_HEIGHT = 4,
  CAPS_HORIZONTAL_RESOLUTION = 8,  // pels per metre
  CAPS_VERTICAL_RESOLUTION = 9,
  CAPS_HORIZONTAL_FONT_RES = 37,   // pels per inch
  CAPS_VERTICAL_FONT_RES = 38,
};

// One form of a printer: size and clip limits in millimetres (the printable area lies between
// the clip limits), printable size in pels.
struct HCINFO {
  CHAR szFormname[32];
  LONG cx;
  LONG cy;
  LONG xLeftClip;
  LONG yBottomClip;
  LONG xRightClip;
  LONG yTopClip;
  LONG xPels;
  LONG yPels;
  LONG flAttributes;  // HCAPS_*
};
typedef HCINFO* PHCINFO;
enum : LONG { HCAPS_CURRENT = 1, HCAPS_SELECTABLE = 2 };
enum : LONG { DQHC_ERROR = -1 };

// lType OD_INFO or OD_QUEUED; pszToken "*"; lCount 4 or more fields of DEVOPENSTRUC.
HDC DevOpenDC(HAB hab, LONG lType, PCSZ pszToken, LONG lCount, PDEVOPENDATA pdopData,
              HDC hdcComp);
// A job still open is aborted. DEV_OK, or DEV_ERROR (0) for a bad context.
HMF DevCloseDC(HDC hdc);
BOOL DevQueryCaps(HDC hdc, LONG lStart, LONG lCount, PLONG alArray);
// lForms 0: the number of forms. Otherwise fills up to lForms records from lStartForm and
// returns how many; DQHC_ERROR for a bad context. The printer's current form comes first,
// then A4, A5, B5, Letter and Legal where offered, then the rest.
LONG DevQueryHardcopyCaps(HDC hdc, LONG lStartForm, LONG lForms, PHCINFO phciHcInfo);
// STARTDOC (input: the document name), NEWFRAME, ABORTDOC (nothing reaches the printer),
// ENDDOC (output: the job number in 2 bytes). DEV_OK, or DEVESC_ERROR when refused.
LONG DevEscape(HDC hdc, LONG lCode, LONG lInCount, PBYTE pbInData, PLONG plOutCount,
               PBYTE pbOutData);
