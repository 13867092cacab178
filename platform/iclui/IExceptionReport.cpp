#include "platform/iclui/IException.h"

#include <cstring>

std::string exceptionReport(const IException& exc) {
  std::string text = "エラーが発生しました";
  text += exc.name();
  const IExceptionLocation* thrown = exc.locationAtIndex(0);
  // The exception's own text says what went wrong (a profile names itself and its damage).
  const std::string what = exc.text();
  const std::string detail = what.empty() ? std::string() : "\r\n" + what;
  if (!thrown) return text + detail;
  // The build passes absolute source paths; the directories only crowd the box.
  const char* file = thrown->fileName();
  if (const char* slash = std::strrchr(file, '/')) file = slash + 1;
  text += "\r\n場所:";
  text += file;
  text += " : ";
  text += thrown->functionName();
  text += " : ";
  text += std::to_string(thrown->lineNumber());
  return text + detail;
}
