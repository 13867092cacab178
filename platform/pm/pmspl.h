// The spooler's queues: every CUPS destination, then the built-in PDF queue, which writes each
// job as a PDF file into $KAPO_PDF_DIR (the current directory when unset).
#pragma once

#include "platform/pm/pmdev.h"

typedef ULONG SPLERR;
enum : SPLERR {
  ERROR_MORE_DATA = 234,
  NERR_BufTooSmall = 2123,
  NERR_QNotFound = 2150,
  ERROR_INVALID_LEVEL = 124,
};

// A queue at level 3. The driver name has the form driver.device.
struct PRQINFO3 {
  PSZ pszName;
  USHORT uPriority;
  USHORT uStartTime;
  USHORT uUntilTime;
  USHORT fsType;
  PSZ pszSepFile;
  PSZ pszPrProc;
  PSZ pszParms;
  PSZ pszComment;  // the description
  USHORT fsStatus;
  USHORT cJobs;
  PSZ pszPrinters;
  PSZ pszDriverName;
  PDRIVDATA pDriverData;
};
typedef PRQINFO3* PPRQINFO3;

// The name of the built-in PDF queue.
#define SPL_PDF_QUEUE "KAPO_PDF"

// Level 3 or 4: the PRQINFO3 records back to back (no job records), their texts behind them in
// the same buffer. A buffer too small gives ERROR_MORE_DATA (or NERR_BufTooSmall when not even
// one record fits) with *pcbNeeded the size needed.
SPLERR SplEnumQueue(PCSZ pszComputerName, ULONG ulLevel, PVOID pBuf, ULONG cbBuf,
                    PULONG pcReturned, PULONG pcTotal, PULONG pcbNeeded, PVOID pReserved);
// Level 3: one PRQINFO3 with its texts; NERR_QNotFound for an unknown queue.
SPLERR SplQueryQueue(PCSZ pszComputerName, PCSZ pszQueueName, ULONG ulLevel, PVOID pBuf,
                     ULONG cbBuf, PULONG pcbNeeded);
