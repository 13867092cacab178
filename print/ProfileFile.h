// The print profile "ZUMBARO.INI": one read or write at a time, the file open only meanwhile.
#pragma once

#include <string>

#include "platform/pm/pm.h"
#include "platform/profile/Prf.h"

class ProfileFile {
 public:
  // Throws the integer -1 when a name cannot be copied.
  ProfileFile(HAB hab, const char* fileName, const char* applicationName);
  ~ProfileFile();
  ProfileFile(const ProfileFile&) = delete;
  ProfileFile& operator=(const ProfileFile&) = delete;

  HINI open();
  int close();
  // Each returns as the print settings expect: reads leave the caller's default in place when
  // the profile cannot be opened.
  int readString(const char* key, char* buffer, ULONG size);
  int readInt(const char* key, LONG& value);
  int readData(const char* key, void* buffer, ULONG size);
  int writeString(const char* key, const char* text);
  int writeData(const char* key, const void* data, ULONG size);

  const char* path() const { return fileName; }

 private:
  char* applicationName;
  char* fileName;
  HINI profileHandle;
  HAB hab;
};

// The one print profile, made by the Printer.
extern ProfileFile* printProfile;

// Where "ZUMBARO.INI" lies: beside the profile that userIni names (USER_INI), cut at 259
// bytes and split at its last '/'; in the current directory when that gives no directory.
std::string printProfilePath(const char* userIni);
