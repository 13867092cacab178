// The per-service recognisers. Each answers 1 or 0 over the current window (state.h).
#pragma once

#include "kapobbs.h"

namespace kapobbs {

// Headers: on a match (and not detect-only) the fields are written into `info`.
int checkNiftyHeader(BBSHeaderInfo& info);
int checkNiftyForumHeader(BBSHeaderInfo& info);
int checkNiftyMailHeader(BBSHeaderInfo& info);
int checkPcvanHeader(BBSHeaderInfo& info);
int checkPcvanForumHeader(BBSHeaderInfo& info);
int checkPcvanMailHeader(BBSHeaderInfo& info);
int checkGenieHeader(BBSHeaderInfo& info);
int checkPeopleHeader(BBSHeaderInfo& info);
int checkPeopleForumHeader(BBSHeaderInfo& info);
int checkPeopleMailHeader(BBSHeaderInfo& info);

// Message ends: on a match `footerLine` is set; nothing else of `info` is written.
int checkNiftyFooter(BBSHeaderInfo& info);
int checkPcvanFooter(BBSHeaderInfo& info);
int checkGenieFooter(BBSHeaderInfo& info);
int checkPeopleFooter(BBSHeaderInfo& info);
int checkPeopleForumFooter(BBSHeaderInfo& info);
int checkPeopleMailFooter(BBSHeaderInfo& info);

}  // namespace kapobbs
