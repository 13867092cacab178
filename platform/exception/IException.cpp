/*
 * Gives each exception its own copy of the error text plus an id, a severity and a bounded list of
 * locations, all held in IException. The derived classes pass their constructor arguments up to it
 * and replace only what identifies them, such as name(). An installer that runs at program start
 * turns a failed allocation into an IOutOfMemory thrown from the new-handler.
 */
#include "platform/exception/IException.h"

#include <cstring>

namespace {

const char kUnknown[] = "Unknown";

bool isLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Copies at most capacity - 1 bytes and never ends on half a double-byte character.
void copyText(char* target, size_t capacity, const char* text) {
  if (!text) text = "";
  size_t length = 0;
  while (text[length] != '\0') {
    // A lead byte directly before the terminator counts as one byte; a step of two would jump over
    // the terminator and read on past the text.
    size_t step = isLeadByte(static_cast<unsigned char>(text[length])) && text[length + 1] != '\0'
                      ? 2
                      : 1;
    // Room for the terminator is kept. With capacity 8 and 6 bytes taken, a double-byte character
    // needs 6 + 2 = 8 > 7, so the copy stops at 6. Capacity must be at least 1, since capacity - 1
    // is unsigned.
    if (length + step > capacity - 1) break;
    length += step;
  }
  std::memcpy(target, text, length);
  target[length] = '\0';
}

}  // namespace

IExceptionLocation::IExceptionLocation(const char* fileName, const char* functionName,
                                       unsigned long lineNumber)
    : fileName_(fileName), functionName_(functionName), lineNumber_(lineNumber) {}

// A null name reads as "Unknown", so callers can print the result without a test.
const char* IExceptionLocation::fileName() const { return fileName_ ? fileName_ : kUnknown; }

const char* IExceptionLocation::functionName() const {
  return functionName_ ? functionName_ : kUnknown;
}

unsigned long IExceptionLocation::lineNumber() const { return lineNumber_; }

IException::IException(const char* errorText, unsigned long errorId, Severity severity)
    : errorId_(errorId), severity_(severity), locationCount_(0) {
  copyText(text_, sizeof text_, errorText);
}

IException::~IException() = default;

const char* IException::name() const { return "IException"; }

const char* IException::text() const { return text_; }

IException& IException::setText(const char* errorText) {
  copyText(text_, sizeof text_, errorText);
  return *this;
}

unsigned long IException::errorId() const { return errorId_; }

IException& IException::setErrorId(unsigned long errorId) {
  errorId_ = errorId;
  return *this;
}

bool IException::isRecoverable() const { return severity_ == recoverable; }

IException& IException::setSeverity(Severity severity) {
  severity_ = severity;
  return *this;
}

IException& IException::addLocation(const IExceptionLocation& location) {
  // Once maxLocations entries are stored, later ones are dropped silently and the earliest stay.
  if (locationCount_ < maxLocations) locations_[locationCount_++] = location;
  return *this;
}

unsigned long IException::locationCount() const { return locationCount_; }

// The pointer leads into this exception and is valid only while it lives; an index at or past the
// count gives null.
const IExceptionLocation* IException::locationAtIndex(unsigned long index) const {
  return index < locationCount_ ? &locations_[index] : nullptr;
}

// #child turns the class name into the string that name() returns, so name() and the type can't
// drift apart.
#define KAPO_DEFINE_EXCEPTION(child, parent)                                          \
  child::child(const char* errorText, unsigned long errorId, Severity severity)       \
      : parent(errorText, errorId, severity) {}                                       \
  child::~child() = default;                                                          \
  const char* child::name() const { return #child; }

KAPO_DEFINE_EXCEPTION(IAccessError, IException)
KAPO_DEFINE_EXCEPTION(IAssertionFailure, IException)
KAPO_DEFINE_EXCEPTION(IDeviceError, IException)
KAPO_DEFINE_EXCEPTION(IInvalidParameter, IException)
KAPO_DEFINE_EXCEPTION(IInvalidRequest, IException)
KAPO_DEFINE_EXCEPTION(IResourceExhausted, IException)
KAPO_DEFINE_EXCEPTION(IOutOfSystemResource, IResourceExhausted)
KAPO_DEFINE_EXCEPTION(IOutOfWindowResource, IResourceExhausted)

#undef KAPO_DEFINE_EXCEPTION

IOutOfMemory::IOutOfMemory() : IOutOfMemory("メモリーが足りません") {}

IOutOfMemory::IOutOfMemory(const char* errorText, unsigned long errorId, Severity severity)
    : IResourceExhausted(errorText, errorId, severity) {}

IOutOfMemory::~IOutOfMemory() = default;

const char* IOutOfMemory::name() const { return "IOutOfMemory"; }

const char* IOutOfMemory::what() const noexcept { return text(); }

// The allocation-failure handler. Every target that links the library also links this
// installer (the library asks the linker for it by name), and it runs before the program's
// own static objects, which may already allocate.
namespace {

// It has to throw: if a new-handler returns, operator new tries the same allocation again,
// possibly without end.
[[noreturn]] void throwOutOfMemory() { ITHROW(IOutOfMemory()); }

}  // namespace

// Priorities up to 100 are reserved for the implementation, and lower numbers run first, so 101 is
// the earliest a program may use. extern "C" keeps the symbol unmangled for the linker request.
extern "C" __attribute__((constructor(101))) void kapoInstallAllocationFailureHandler() {
  std::set_new_handler(throwOutOfMemory);
}
