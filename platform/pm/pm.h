// The window system: everything program code calls of it.
#pragma once

#include "platform/pm/pmtypes.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/pmdialog.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/pmmenu.h"
#include "platform/pm/pmmsgbox.h"
#include "platform/pm/pmstddlg.h"
#include "platform/pm/pmclipboard.h"
#include "platform/pm/pmhelp.h"
#include "platform/pm/pmgpi.h"
#include "platform/pm/pmdev.h"
#include "platform/pm/pmspl.h"
