// Reads or writes one value of a profile file, for the desktop test that starts the program in a
// folder of its own: profile_value FILE APPLICATION KEY [TEXT]. Without TEXT it prints the
// stored text (nothing when the key is absent); with TEXT it stores it.
#include <cstdio>

#include "platform/iclui/IException.h"
#include "platform/profile/IProfile.h"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s FILE APPLICATION KEY [TEXT]\n", argv[0]);
    return 2;
  }
  try {
    IProfile profile(argv[1]);
    if (argc == 5) {
      profile.addOrReplaceElementWithKey(argv[3], IString(argv[4]), argv[2]);
    } else if (profile.containsKeyName(argv[3], argv[2])) {
      std::fputs(profile.elementWithKey(argv[3], argv[2]), stdout);
    }
  } catch (IException& exception) {
    std::fprintf(stderr, "%s: %s\n", argv[1], exception.text());
    return 1;
  }
  return 0;
}
