// The print profile file.
#include "print/ProfileFile.h"

#include <cstring>
#include <string>

// Keeps settings as key and value pairs under one application name in a profile file. Each read or
// write opens the profile, makes its one access and closes it again, so no handle stays open
// between calls. The object owns copies of both names. This pointer is filled by the Printer
// constructor, which must run before the settings code uses it.
ProfileFile* printProfile = nullptr;

namespace {

char* copyOf(const char* s) {
  char* copy = new (std::nothrow) char[std::strlen(s) + 1];
  if (!copy) throw -1;
  std::strcpy(copy, s);
  return copy;
}

}  // namespace

ProfileFile::ProfileFile(HAB hab_, const char* fileName_, const char* applicationName_)
    : applicationName(nullptr), fileName(nullptr), profileHandle(0), hab(hab_) {
  applicationName = copyOf(applicationName_);
  try {
    fileName = copyOf(fileName_);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the first copy is
    // freed here.
    delete[] applicationName;
    throw;
  }
}

ProfileFile::~ProfileFile() {
  delete[] applicationName;
  delete[] fileName;
}

HINI ProfileFile::open() {
  if (profileHandle) close();
  profileHandle = PrfOpenProfile(hab, fileName);
  return profileHandle;
}

int ProfileFile::close() {
  if (!profileHandle) return 0;
  PrfCloseProfile(profileHandle);
  profileHandle = 0;
  return -1;
}

int ProfileFile::readString(const char* key, char* buffer, ULONG size) {
  // If the profile cannot be opened the buffer is left untouched, so callers set it to an empty
  // string first. The return value is 1 either way and tells nothing.
  if (open()) PrfQueryProfileString(profileHandle, applicationName, key, "", buffer, size);
  close();
  return 1;
}

int ProfileFile::readInt(const char* key, LONG& value) {
  if (open()) value = PrfQueryProfileInt(profileHandle, applicationName, key, 0);
  close();
  return 1;
}

int ProfileFile::readData(const char* key, void* buffer, ULONG size) {
  int result = 0;
  if (open()) {
    ULONG stored = 0;
    // Only a record of exactly the expected length is read; any other counts as absent and gives
    // 0, so the caller never unpacks a partly filled buffer.
    if (PrfQueryProfileSize(profileHandle, applicationName, key, &stored) && stored == size)
      result = PrfQueryProfileData(profileHandle, applicationName, key, buffer, &size);
  }
  close();
  return result;
}

int ProfileFile::writeString(const char* key, const char* text) {
  int result = open() ? PrfWriteProfileString(profileHandle, applicationName, key, text) : 0;
  close();
  return result;
}

int ProfileFile::writeData(const char* key, const void* data, ULONG size) {
  int result = open() ? PrfWriteProfileData(profileHandle, applicationName, key, data, size) : 0;
  close();
  return result;
}

std::string printProfilePath(const char* userIni) {
  std::string directory;
  if (userIni) {
    char buffer[260];
    std::strncpy(buffer, userIni, sizeof buffer - 1);
    buffer[sizeof buffer - 1] = 0;
    // Keeps the slash: "/a/b.ini" gives "/a/", to which the file name is then added.
    if (const char* slash = std::strrchr(buffer, '/')) directory.assign(buffer, static_cast<size_t>(slash + 1 - buffer));
  }
  // An empty directory means the current one, beside KAPO.INI.
  return directory + "ZUMBARO.INI";
}
