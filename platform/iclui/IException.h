// The class library's exceptions: IException and its family, the throw macros that record
// where an exception was thrown, and the rule that a failing allocation raises IOutOfMemory.
//
// An exception never allocates: its text lives in a fixed buffer and its locations point at
// the compiler's static file and function names. So copying one cannot fail, and
// IOutOfMemory can be raised while the heap is exhausted.
//
// IOutOfMemory is also a std::bad_alloc, so that code written against the standard library
// (and the runtime's own nothrow allocation) sees a failing allocation the way it expects.
// IException itself is no std::exception: that keeps catch (std::exception&) unambiguous
// for IOutOfMemory.
#pragma once

#include <new>
#include <string>

// One place an exception passed through: where it was thrown, then where it was rethrown.
// The texts must outlive the exception (the macros pass the compiler's static names).
class IExceptionLocation {
 public:
  IExceptionLocation(const char* fileName = nullptr, const char* functionName = nullptr,
                     unsigned long lineNumber = 0);
  // "Unknown" when none was recorded.
  const char* fileName() const;
  const char* functionName() const;
  unsigned long lineNumber() const;

 private:
  const char* fileName_;
  const char* functionName_;
  unsigned long lineNumber_;
};

#define IEXCEPTION_LOCATION() IExceptionLocation(__FILE__, __PRETTY_FUNCTION__, __LINE__)

class IException {
 public:
  enum Severity { unrecoverable, recoverable };
  enum : unsigned long { maxTextLength = 511, maxLocations = 8 };

  // The text is copied; a longer one is cut at a character boundary after maxTextLength bytes.
  explicit IException(const char* errorText, unsigned long errorId = 0,
                      Severity severity = unrecoverable);
  virtual ~IException();

  // The class name, such as "IException" or "IOutOfMemory".
  virtual const char* name() const;

  const char* text() const;
  IException& setText(const char* errorText);
  unsigned long errorId() const;
  IException& setErrorId(unsigned long errorId);
  bool isRecoverable() const;
  IException& setSeverity(Severity severity);

  // Locations in the order they were added; index 0 is where the exception was thrown.
  // Past maxLocations further ones are dropped, the first ones stay.
  IException& addLocation(const IExceptionLocation& location);
  unsigned long locationCount() const;
  // Null for an index past the last location.
  const IExceptionLocation* locationAtIndex(unsigned long index) const;

 private:
  char text_[maxTextLength + 1];
  unsigned long errorId_;
  Severity severity_;
  unsigned long locationCount_;
  IExceptionLocation locations_[maxLocations];
};

#define KAPO_DECLARE_EXCEPTION(child, parent)                                        \
  class child : public parent {                                                       \
   public:                                                                            \
    explicit child(const char* errorText, unsigned long errorId = 0,                  \
                   Severity severity = unrecoverable);                                \
    ~child() override;                                                                \
    const char* name() const override;                                                \
  }

// A call the caller may not make, or on an object that is not in a state to take it.
KAPO_DECLARE_EXCEPTION(IAccessError, IException);
KAPO_DECLARE_EXCEPTION(IAssertionFailure, IException);
// A device or file that failed.
KAPO_DECLARE_EXCEPTION(IDeviceError, IException);
KAPO_DECLARE_EXCEPTION(IInvalidParameter, IException);
KAPO_DECLARE_EXCEPTION(IInvalidRequest, IException);
KAPO_DECLARE_EXCEPTION(IResourceExhausted, IException);
KAPO_DECLARE_EXCEPTION(IOutOfSystemResource, IResourceExhausted);
KAPO_DECLARE_EXCEPTION(IOutOfWindowResource, IResourceExhausted);

#undef KAPO_DECLARE_EXCEPTION

// A failing allocation. The allocation-failure handler that the library installs before the
// program's own static objects are built throws it from every failing operator new.
class IOutOfMemory : public IResourceExhausted, public std::bad_alloc {
 public:
  IOutOfMemory();
  explicit IOutOfMemory(const char* errorText, unsigned long errorId = 0,
                        Severity severity = unrecoverable);
  ~IOutOfMemory() override;
  const char* name() const override;
  const char* what() const noexcept override;
};

// Throws a copy of exc (of its static type) with the location added: ITHROW(IAccessError("..."))
// or, with a named object, ITHROW(exc).
template <class E>
[[noreturn]] void kapoThrowWithLocation(E exc, const IExceptionLocation& location) {
  exc.addLocation(location);
  throw exc;
}
#define ITHROW(exc) kapoThrowWithLocation((exc), IEXCEPTION_LOCATION())

// Inside a handler: adds this place to the caught exception and rethrows the original object.
#define IRETHROW(exc)                         \
  do {                                        \
    (exc).addLocation(IEXCEPTION_LOCATION()); \
    throw;                                    \
  } while (0)

// The text that the program's failure box shows for exc, in code page 932:
// "エラーが発生しました" + class name, then CR LF, "場所:" + file + " : " + function + " : " + line,
// all of the first location (where the exception was thrown), then CR LF and the exception's
// text when it has one. The file is shown without its directories. An exception that records
// no location has no "場所:" line.
std::string exceptionReport(const IException& exc);
