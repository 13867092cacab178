// Narrow literals here are Shift-JIS (the file is compiled for code page 932).
#include "platform/iclui/IException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

TEST(IExceptionTest, ClassNames) {
  struct Case {
    std::function<void()> raise;
    const char* name;
  } cases[] = {
      {[] { ITHROW(IException("x")); }, "IException"},
      {[] { ITHROW(IAccessError("x")); }, "IAccessError"},
      {[] { ITHROW(IAssertionFailure("x")); }, "IAssertionFailure"},
      {[] { ITHROW(IDeviceError("x")); }, "IDeviceError"},
      {[] { ITHROW(IInvalidParameter("x")); }, "IInvalidParameter"},
      {[] { ITHROW(IInvalidRequest("x")); }, "IInvalidRequest"},
      {[] { ITHROW(IResourceExhausted("x")); }, "IResourceExhausted"},
      {[] { ITHROW(IOutOfSystemResource("x")); }, "IOutOfSystemResource"},
      {[] { ITHROW(IOutOfWindowResource("x")); }, "IOutOfWindowResource"},
      {[] { ITHROW(IOutOfMemory()); }, "IOutOfMemory"},
  };
  for (const Case& c : cases) {
    try {
      c.raise();
      ADD_FAILURE() << "nothing thrown for " << c.name;
    } catch (const IException& exc) {
      EXPECT_STREQ(exc.name(), c.name);
    }
  }
}

TEST(IExceptionTest, FamilyRelations) {
  EXPECT_THROW(ITHROW(IOutOfMemory()), IResourceExhausted);
  EXPECT_THROW(ITHROW(IOutOfMemory()), std::bad_alloc);
  EXPECT_THROW(ITHROW(IOutOfWindowResource("x")), IResourceExhausted);
  // A named object of a derived class thrown through ITHROW keeps its class.
  IInvalidRequest request("request");
  IException& base = request;
  (void)base;
  EXPECT_THROW(ITHROW(request), IInvalidRequest);
}

TEST(IExceptionTest, RecordsTheLocationOfTheThrow) {
  unsigned long line = 0;
  try {
    line = __LINE__ + 1;
    ITHROW(IAccessError("profile not open", 17));
  } catch (const IException& exc) {
    EXPECT_STREQ(exc.text(), "profile not open");
    EXPECT_EQ(exc.errorId(), 17u);
    EXPECT_FALSE(exc.isRecoverable());
    ASSERT_EQ(exc.locationCount(), 1u);
    const IExceptionLocation* where = exc.locationAtIndex(0);
    ASSERT_NE(where, nullptr);
    EXPECT_NE(std::strstr(where->fileName(), "exception_test.cpp"), nullptr) << where->fileName();
    EXPECT_NE(std::strstr(where->functionName(), "RecordsTheLocationOfTheThrow"), nullptr)
        << where->functionName();
    EXPECT_EQ(where->lineNumber(), line);
    EXPECT_EQ(exc.locationAtIndex(1), nullptr);
  }
}

void rethrowing() {
  try {
    ITHROW(IDeviceError("disk"));
  } catch (IException& exc) {
    IRETHROW(exc);
  }
}

TEST(IExceptionTest, RethrowAddsALocationAndKeepsTheFirst) {
  try {
    rethrowing();
    ADD_FAILURE() << "nothing thrown";
  } catch (const IDeviceError& exc) {
    ASSERT_EQ(exc.locationCount(), 2u);
    EXPECT_LT(exc.locationAtIndex(0)->lineNumber(), exc.locationAtIndex(1)->lineNumber());
    EXPECT_NE(std::strstr(exc.locationAtIndex(0)->functionName(), "rethrowing"), nullptr);
  }
}

TEST(IExceptionTest, Report) {
  // The box text: class name right after the sentence, then CR LF, "場所:" with file,
  // function and line of the throw, then CR LF and the exception's text.
  ASSERT_EQ(std::string("エラー").substr(0, 2), "\x83\x47");
  unsigned long line = 0;
  std::string function;
  try {
    line = __LINE__ + 1;
    ITHROW(IInvalidParameter("KAPO.INI：途中で切れています"));
  } catch (const IException& exc) {
    function = exc.locationAtIndex(0)->functionName();
    EXPECT_EQ(exceptionReport(exc), "エラーが発生しましたIInvalidParameter\r\n場所:exception_test.cpp : " +
                                        function + " : " + std::to_string(line) +
                                        "\r\nKAPO.INI：途中で切れています");
  }
  EXPECT_FALSE(function.empty());

  // No location recorded: no place line; a location without names shows "Unknown".
  IOutOfMemory plain;
  EXPECT_EQ(exceptionReport(plain), "エラーが発生しましたIOutOfMemory\r\nメモリーが足りません");
  plain.addLocation(IExceptionLocation(nullptr, nullptr, 5));
  EXPECT_EQ(exceptionReport(plain),
            "エラーが発生しましたIOutOfMemory\r\n場所:Unknown : Unknown : 5\r\nメモリーが足りません");
  // Without a text nothing follows the place.
  IAccessError silent("");
  silent.addLocation(IExceptionLocation("a.cpp", "f", 7));
  EXPECT_EQ(exceptionReport(silent), "エラーが発生しましたIAccessError\r\n場所:a.cpp : f : 7");
}

TEST(IExceptionTest, LongTextIsCutAtACharacterBoundary) {
  // 255 double-byte characters and one more: 512 bytes, one too many.
  std::string text = "a";
  for (int i = 0; i < 255; ++i) text += "表";
  IException exc(text.c_str());
  EXPECT_EQ(std::strlen(exc.text()), 511u);
  EXPECT_EQ(std::string(exc.text()), text.substr(0, 511));
  std::string odd;
  for (int i = 0; i < 256; ++i) odd += "表";
  exc.setText(odd.c_str());
  EXPECT_EQ(std::strlen(exc.text()), 510u);  // the half character is left out
  exc.setText(nullptr);
  EXPECT_STREQ(exc.text(), "");
}

TEST(IExceptionTest, LocationsBeyondTheLimitAreDropped) {
  IException exc("x");
  for (unsigned long i = 1; i <= IException::maxLocations + 3; ++i)
    exc.addLocation(IExceptionLocation("f.cpp", "f", i));
  EXPECT_EQ(exc.locationCount(), static_cast<unsigned long>(IException::maxLocations));
  EXPECT_EQ(exc.locationAtIndex(0)->lineNumber(), 1u);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KAPO_SANITIZED 1
#else
#define KAPO_SANITIZED 0
#endif

// Sizes no allocator can satisfy, computed at run time so that the compiler cannot fold them.
volatile size_t hugeSize = static_cast<size_t>(-1) / 4;

TEST(IExceptionTest, FailingAllocationRaisesOutOfMemory) {
  if (KAPO_SANITIZED) GTEST_SKIP() << "sanitizer allocators end the run on a huge allocation";
  try {
    std::unique_ptr<char[]> block(new char[hugeSize]);
    ADD_FAILURE() << "the allocation succeeded";
  } catch (const IException& exc) {
    EXPECT_STREQ(exc.name(), "IOutOfMemory");
    EXPECT_EQ(exc.locationCount(), 1u);
    EXPECT_NE(dynamic_cast<const IOutOfMemory*>(&exc), nullptr);
  }
  // Standard containers see it as their bad_alloc.
  std::vector<char> v;
  EXPECT_THROW(v.reserve(hugeSize), std::bad_alloc);
  EXPECT_THROW(v.reserve(hugeSize), IOutOfMemory);
  // The nothrow form still gives a null pointer.
  char* none = new (std::nothrow) char[hugeSize];
  EXPECT_EQ(none, nullptr);
  // Memory is usable again afterwards.
  std::unique_ptr<char[]> small(new char[64]);
  EXPECT_NE(small.get(), nullptr);
}

}  // namespace
