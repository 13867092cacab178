// KAPO, the offline reader: the program's entry. Its arguments and environment are not read.
#include "reader/Program.h"

int main() { return kapoMain(); }
