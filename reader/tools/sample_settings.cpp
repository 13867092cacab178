// Writes the settings that let KAPO open the sample logs: "KAPO.INI" in the current directory
// gets the download directory and the log extension given, everything else as it was (or the
// defaults). Used by scripts/start.sh for the run folder it starts KAPO in.
#include <cstdio>

#include "platform/iclui/IException.h"
#include "reader/AppSettings.h"
#include "reader/ProfileNames.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DOWNLOAD-DIRECTORY/ LOG-EXTENSION\n", argv[0]);
    return 2;
  }
  try {
    AppSettings settings;
    settings.load();
    settings.setDownloadDirectory(argv[1]);
    settings.setLogExtension(argv[2]);
    settings.save();
  } catch (IException& exception) {
    std::fprintf(stderr, "%s: %s\n", settingsProfile, exception.text());
    return 1;
  }
  return 0;
}
