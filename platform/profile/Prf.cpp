/*
 * Maps integer handles to shared ProfileStore objects and answers each query or write by going
 * back to the profile behind the handle. Queries run through contentsOf and lookUp, which turn a
 * handle and an optional application and key into stored bytes or nothing; the public functions
 * then differ in how they cut, terminate or parse those bytes. Writes share one helper that
 * chooses between storing and deleting by which pointers are null. ProfileError does not leave
 * these functions: it becomes a failure result. The handle table's mutex covers table access
 * alone, not file access.
 */
#include "platform/profile/Prf.h"

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile/ProfileStore.h"
#include "platform/profile/SystemProfile.h"
#include "platform/text/cp932.h"

namespace {

struct HandleTable {
  std::mutex mutex;
  std::map<HINI, std::shared_ptr<ProfileStore>> open;
  HINI next = 1;
};

HandleTable& handles() {
  static HandleTable table;
  return table;
}

// The pointer is copied under the lock, so another thread may close the handle while the caller
// goes on using the store.
std::shared_ptr<ProfileStore> storeOf(HINI hini) {
  HandleTable& t = handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.open.find(hini);
  return it == t.open.end() ? nullptr : it->second;
}

// What the handle holds now; nothing when the handle is unknown or its file unreadable.
std::optional<ProfileStore::Contents> contentsOf(HINI hini) {
  if (hini == HINI_PROFILE) return systemProfileContents();
  std::shared_ptr<ProfileStore> store = storeOf(hini);
  if (!store) return std::nullopt;
  try {
    return store->contents();
  } catch (const ProfileError&) {
    return std::nullopt;
  }
}

const ProfileStore::Application* findApplication(const ProfileStore::Contents& c, const char* app) {
  for (const auto& a : c)
    if (a.name == app) return &a;
  return nullptr;
}

// The value or list that (app, key) names, as stored bytes; null app/key give the lists.
std::optional<std::string> lookUp(HINI hini, PCSZ app, PCSZ key) {
  std::optional<ProfileStore::Contents> contents = contentsOf(hini);
  if (!contents) return std::nullopt;
  std::vector<const std::string*> names;
  if (!app) {
    for (const auto& a : *contents) names.push_back(&a.name);
  } else {
    const ProfileStore::Application* a = findApplication(*contents, app);
    if (!a) return std::nullopt;
    for (const auto& k : a->keys) {
      if (!key) names.push_back(&k.name);
      else if (k.name == key) return k.value;
    }
    if (key) return std::nullopt;
  }
  // An empty list counts as absent, so a profile without applications gives nothing rather than a
  // lone zero byte.
  if (names.empty()) return std::nullopt;
  std::string list;
  for (const std::string* n : names) {
    list += *n;
    list.push_back('\0');
  }
  // The names "A" and "BC" give six bytes: A 0 B C 0 0.
  list.push_back('\0');
  return list;
}

ULONG copyText(const char* text, std::size_t length, char* buffer, ULONG size) {
  if (size == 0) return 0;
  // Size 0 has already returned, so size - 1 cannot wrap. A length of 5 with size 4 copies three
  // bytes and returns 4.
  std::size_t n = std::min<std::size_t>(length, size - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return static_cast<ULONG>(n + 1);
}

// A list cut after the last whole name that fits, with its closing zero byte.
ULONG copyList(const std::string& list, char* buffer, ULONG size) {
  if (size == 0) return 0;
  std::size_t used = 0;
  std::size_t at = 0;
  // The last byte of the list is its closing zero, so reaching it means every name has been taken.
  while (at + 1 < list.size()) {
    std::size_t end = list.find('\0', at);
    std::size_t entry = end - at + 1;
    // The extra 1 keeps room for the closing zero. With "A" and "BC" in 5 bytes, "A" fits (0+2+1),
    // "BC" does not (2+3+1), and 3 is returned.
    if (used + entry + 1 > size) break;
    std::memcpy(buffer + used, list.data() + at, entry);
    used += entry;
    at = end + 1;
  }
  buffer[used] = '\0';
  return static_cast<ULONG>(used + 1);
}

BOOL write(HINI hini, PCSZ app, PCSZ key, const char* data, std::size_t length) {
  if (!app || hini == HINI_PROFILE) return FALSE;
  std::shared_ptr<ProfileStore> store = storeOf(hini);
  if (!store) return FALSE;
  try {
    // The null key is tested first, so data is ignored when a whole application goes. The results
    // of the remove calls are dropped, which makes deleting an absent entry succeed.
    if (!key)
      store->removeApplication(app);
    else if (!data)
      store->removeKey(app, key);
    else
      store->write(app, key, std::string_view(data, length));
  } catch (const ProfileError&) {
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HINI PrfOpenProfile(HAB, PCSZ pszFileName) {
  if (!pszFileName || !*pszFileName) return 0;
  std::string path;
  if (!cp932::toUtf8(pszFileName, path)) return 0;
  std::shared_ptr<ProfileStore> store;
  try {
    store = std::make_shared<ProfileStore>(path);
    store->check();
    // check() accepts a missing file, so the directory has to be tested separately.
    if (!store->fileExists() && !store->directoryExists()) return 0;
  } catch (const ProfileError&) {
    return 0;
  }
  HandleTable& t = handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  HINI hini;
  // Passes over 0 (the failure result), the reserved HINI_PROFILE and handles still open, so no
  // number names two stores.
  do {
    hini = t.next++;
  } while (hini == 0 || hini == HINI_PROFILE || t.open.count(hini));
  t.open.emplace(hini, std::move(store));
  return hini;
}

BOOL PrfCloseProfile(HINI hini) {
  HandleTable& t = handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.open.erase(hini) ? TRUE : FALSE;
}

ULONG PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, PVOID pBuffer,
                            ULONG cchBufferMax) {
  char* buffer = static_cast<char*>(pBuffer);
  if (!buffer) return 0;
  std::optional<std::string> value = lookUp(hini, pszApp, pszKey);
  if (value) {
    if (!pszApp || !pszKey) return copyList(*value, buffer, cchBufferMax);
    // Stops at the first zero byte, or at the end of a value stored without one. The stored bytes
    // "PCVAN" give length 5 and a result of 6.
    return copyText(value->data(), std::strlen(value->c_str()), buffer, cchBufferMax);
  }
  if (pszDefault) return copyText(pszDefault, std::strlen(pszDefault), buffer, cchBufferMax);
  if (cchBufferMax > 0) buffer[0] = '\0';
  return 0;
}

LONG PrfQueryProfileInt(HINI hini, PCSZ pszApp, PCSZ pszKey, LONG sDefault) {
  if (!pszApp || !pszKey) return sDefault;
  std::optional<std::string> value = lookUp(hini, pszApp, pszKey);
  if (!value) return sDefault;
  const char* p = value->c_str();
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // Accumulated towards the sign's side so that LONG_MIN fits; saturates instead of wrapping.
  LONG result = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    int digit = *p - '0';
    if (negative) {
      // The limit is tested before multiplying, so nothing overflows. With a 32-bit LONG and
      // result -214748364, digit 8 gives exactly LONG_MIN, while digit 9 has the limit -214748363
      // and saturates. Once saturated, further digits leave it there.
      result = result < (LONG_MIN + digit) / 10 ? LONG_MIN : result * 10 - digit;
    } else {
      result = result > (LONG_MAX - digit) / 10 ? LONG_MAX : result * 10 + digit;
    }
  }
  return result;
}

BOOL PrfQueryProfileSize(HINI hini, PCSZ pszApp, PCSZ pszKey, PULONG pulReqLen) {
  std::optional<std::string> value = lookUp(hini, pszApp, pszKey);
  if (pulReqLen) *pulReqLen = value ? static_cast<ULONG>(value->size()) : 0;
  return value && pulReqLen ? TRUE : FALSE;
}

BOOL PrfQueryProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pBuffer, PULONG pulBufLen) {
  if (!pulBufLen) return FALSE;
  std::optional<std::string> value = lookUp(hini, pszApp, pszKey);
  // A null buffer is accepted with length 0; the result is then TRUE only for an empty value.
  if (!value || (!pBuffer && *pulBufLen > 0)) {
    *pulBufLen = 0;
    return FALSE;
  }
  std::size_t n = std::min<std::size_t>(value->size(), *pulBufLen);
  if (n) std::memcpy(pBuffer, value->data(), n);
  *pulBufLen = static_cast<ULONG>(n);
  return n == value->size() ? TRUE : FALSE;
}

BOOL PrfWriteProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszData) {
  return write(hini, pszApp, pszKey, pszData, pszData ? std::strlen(pszData) + 1 : 0);
}

BOOL PrfWriteProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, const void* pData, ULONG cchDataLen) {
  // A null pData deletes the key, while a non-null one with length 0 stores an empty value.
  return write(hini, pszApp, pszKey, static_cast<const char*>(pData), cchDataLen);
}
