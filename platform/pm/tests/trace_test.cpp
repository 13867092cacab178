// KAPO_TRACE: the probe's run, traced by channel, and silent without it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The probe's trace lines ("trace:..."), run with KAPO_TRACE set to channels (unset for null).
std::vector<std::string> traceOf(const char* channels) {
  // A null channels leaves the assignment out. An empty string yields "KAPO_TRACE= ", so the
  // variable is set but empty, which is a separate case from unset.
  std::string command = channels ? std::string("KAPO_TRACE=") + channels + " " : "";
  // env -u first drops any KAPO_TRACE inherited from the test's own environment. The order of the
  // redirections matters: stderr is joined to the pipe before stdout is sent to /dev/null, so only
  // stderr is read here.
  command = "env -u KAPO_TRACE " + command + TRACE_PROBE + " 2>&1 >/dev/null";
  FILE* out = popen(command.c_str(), "r");
  EXPECT_NE(out, nullptr);
  std::vector<std::string> lines;
  if (!out) return lines;
  char buffer[2048];
  while (std::fgets(buffer, sizeof buffer, out)) {
    std::string line(buffer);
    if (line.rfind("trace:", 0) == 0) lines.push_back(line);
  }
  // pclose gives the probe's wait status, so its early returns of 2, 3 and 4 fail the test here as
  // well.
  EXPECT_EQ(pclose(out), 0) << "the probe failed";
  return lines;
}

bool has(const std::vector<std::string>& lines, const std::string& channel,
         const std::string& part) {
  // The colon after the channel makes the match exact, and the part must stand in the same line as
  // the prefix.
  for (const std::string& line : lines)
    if (line.rfind("trace:" + channel + ":", 0) == 0 && line.find(part) != std::string::npos)
      return true;
  return false;
}

TEST(Trace, EveryChannelPrintsWhatHappened) {
  std::vector<std::string> lines = traceOf("msg,post,call,modal,dialog");
  struct {
    const char* channel;
    const char* part;
  } expected[] = {
      {"dialog", "dialog 200 \"小さな対話\" of module 77"},
      {"msg", "WM_INITDLG to"},
      {"msg", "WM_USER+0 to"},
      {"post", "WM_USER+1 to"},
      {"call", "serving thread"},
      {"call", "served thread"},
      {"msg", "WM_USER+2 to"},
      {"modal", "enter the loop of dialog"},
      {"msg", "WM_CLOSE to"},
      {"dialog", "dismissed with 2"},
      {"modal", "leave the loop of dialog"},
      {"dialog", "message box \"題名\""},
  };
  for (const auto& e : expected) EXPECT_TRUE(has(lines, e.channel, e.part)) << e.channel << ": " << e.part;
  // The modal loop is left after the dismissal that ends it.
  auto at = [&](const std::string& part) {
    // A part that is not found gets lines.size(), one past the last index, so it counts as later
    // than any line found. The has() checks above are what catch a missing last part.
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(part) != std::string::npos) return i;
    return lines.size();
  };
  EXPECT_LT(at("enter the loop of dialog"), at("dismissed with 2"));
  EXPECT_LT(at("dismissed with 2"), at("leave the loop of dialog"));
}

TEST(Trace, OnlyTheNamedChannelsPrint) {
  std::vector<std::string> lines = traceOf("post,dialog");
  // Without this the loop below would pass on an empty trace.
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines)
    EXPECT_TRUE(line.rfind("trace:post:", 0) == 0 || line.rfind("trace:dialog:", 0) == 0) << line;
  EXPECT_TRUE(has(lines, "post", "WM_USER+1"));
}

TEST(Trace, SilentWhenUnsetOrUnknown) {
  EXPECT_TRUE(traceOf(nullptr).empty());
  EXPECT_TRUE(traceOf("").empty());
  EXPECT_TRUE(traceOf("nothing").empty());
}

}  // namespace
