// KAPO on a real CUPS queue (run by cups_test.sh, which starts the scheduler and adds the
// queue): the queue is listed and is the default, and a three-page job reaches it as a PDF.
#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "print/Printer.h"
#include "print/tests/printtest.h"

namespace {

// cups-pdf takes the job as PostScript and writes a new PDF with ghostscript; on that way the
// embedded font loses the map from its glyphs to Unicode, and pdftotext reads the characters as
// codes of their own (a few as nothing). So the text is checked by its shape: the lines
// "CUPS line N", each as three words whose last has N's digits, in order, a form feed where
// each page begins.
struct Extracted {
  std::vector<std::vector<size_t>> words;  // the lengths of each line's words
  std::vector<size_t> pageStarts;          // lines that begin a page
};

Extracted extract(const std::string& utf8) {
  Extracted e;
  std::istringstream in(utf8);
  for (std::string line; std::getline(in, line);) {
    bool page = line.find('\f') != std::string::npos;
    std::vector<size_t> lengths;
    size_t length = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
      auto c = i < line.size() ? static_cast<unsigned char>(line[i]) : ' ';
      if (c == ' ' || c == '\f') {
        if (length) lengths.push_back(length);
        length = 0;
      } else if ((c & 0xc0) != 0x80) {
        ++length;  // one character per UTF-8 start byte
      }
    }
    if (lengths.empty()) continue;
    if (page || e.words.empty()) e.pageStarts.push_back(e.words.size());
    e.words.push_back(lengths);
  }
  return e;
}

class CupsTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    ASSERT_NE(std::getenv("KAPO_CUPS_QUEUE"), nullptr) << "run through cups_test.sh";
    queue = std::getenv("KAPO_CUPS_QUEUE");
    out = std::getenv("KAPO_CUPS_OUT");
  }
  // The first PDF that cups-pdf writes into dir, once the scheduler has run the job.
  std::string waitForPdf(const std::string& dir) {
    for (int i = 0; i < 600; ++i) {
      std::string found = run("ls '" + dir + "' 2>/dev/null | grep -i '\\.pdf$' | head -1");
      if (!found.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // written to its end
        return dir + "/" + found.substr(0, found.find('\n'));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
  }
  std::string queue, out;
};

TEST_F(CupsTest, QueueListedAndJobPrinted) {
  ULONG returned = 0, total = 0, needed = 0;
  SplEnumQueue(nullptr, 4, nullptr, 0, &returned, &total, &needed, nullptr);
  std::vector<char> buffer(needed);
  ASSERT_EQ(SplEnumQueue(nullptr, 4, buffer.data(), needed, &returned, &total, &needed, nullptr), 0u);
  ASSERT_EQ(returned, 3u);
  auto* q = reinterpret_cast<PRQINFO3*>(buffer.data());
  EXPECT_EQ(std::string(q[0].pszName), queue);
  EXPECT_STREQ(q[0].pszComment, "KAPO test queue");
  EXPECT_STREQ(q[2].pszName, SPL_PDF_QUEUE);
  char name[64] = "";
  PrfQueryProfileString(HINI_PROFILE, "PM_SPOOLER", "QUEUE", "", name, sizeof name);
  EXPECT_EQ(std::string(name), queue + ";");

  storeFont(std::getenv("KAPO_CUPS_FONT") ? std::getenv("KAPO_CUPS_FONT") : "IPAGothic");
  HWND client = makeClient();
  Printer printer(client);
  ASSERT_GE(printer.selectedQueue(), 0);
  EXPECT_EQ(std::string(printer.queue(printer.selectedQueue())->pszName), queue);
  ASSERT_GT(printer.numberOfForms(), 0);  // the queue's page sizes
  std::string text;
  for (int i = 1; i <= 170; ++i) text += "CUPS line " + std::to_string(i) + "\r\n";
  pm::automation::answerDialog([](HWND) {});
  EXPECT_EQ(printer.print(text.c_str()), 0);

  std::string pdf = waitForPdf(out);
  ASSERT_FALSE(pdf.empty()) << "no PDF from cups-pdf";
  std::string content = run("pdftotext -layout '" + pdf + "' -");
  Extracted e = extract(content);
  ASSERT_EQ(e.words.size(), 170u) << content.substr(0, 400);
  for (size_t i = 0; i < e.words.size(); ++i) {
    ASSERT_EQ(e.words[i].size(), 3u) << i;
    EXPECT_EQ(e.words[i][2], std::to_string(i + 1).size()) << i;
  }
  // 74 lines a page at the defaults, as on the PDF queue.
  EXPECT_EQ(e.pageStarts, (std::vector<size_t>{0, 74, 148}));
  EXPECT_NE(run("pdfinfo '" + pdf + "'").find("Pages:           3"), std::string::npos);
  EXPECT_TRUE(failures.empty());
}

TEST_F(CupsTest, JobOnAFormOtherThanTheQueuesDefault) {
  std::string letter = std::getenv("KAPO_CUPS_LETTER_QUEUE");
  storeFont(std::getenv("KAPO_CUPS_FONT") ? std::getenv("KAPO_CUPS_FONT") : "IPAGothic");
  storeString("SPOOL_QUEUE", letter.c_str());
  storeString("SPOOL_FORM", "A4");
  HWND client = makeClient();
  Printer printer(client);
  ASSERT_EQ(std::string(printer.queue(printer.selectedQueue())->pszName), letter);
  ASSERT_NE(printer.currentForm(), nullptr);
  EXPECT_STREQ(printer.currentForm()->szFormname, "A4");
  EXPECT_EQ(printer.form(0).cx, 216);  // the queue's own default, Letter, comes first
  EXPECT_TRUE(printer.form(0).flAttributes & HCAPS_CURRENT);
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "CUPS line " + std::to_string(i) + "\r\n";
  pm::automation::answerDialog([](HWND) {});
  EXPECT_EQ(printer.print(text.c_str()), 0);
  std::string pdf = waitForPdf(std::getenv("KAPO_CUPS_LETTER_OUT"));
  ASSERT_FALSE(pdf.empty()) << "no PDF from cups-pdf";
  std::string info = run("pdfinfo '" + pdf + "'");
  double w = 0, h = 0;
  size_t at = info.find("Page size:");
  ASSERT_NE(at, std::string::npos) << info;
  std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h);
  EXPECT_NEAR(w, 595.3, 1.5) << info;
  EXPECT_NEAR(h, 841.9, 1.5) << info;
  // The first line 25 mm (71 points) below the paper's top, every line there.
  std::string bbox = run("pdftotext -bbox '" + pdf + "' -");
  size_t word = bbox.find("<word ");
  ASSERT_NE(word, std::string::npos);
  double xMin = 0, yMin = 0;
  std::sscanf(bbox.c_str() + word, "<word xMin=\"%lf\" yMin=\"%lf\"", &xMin, &yMin);
  EXPECT_NEAR(yMin, 71, 6);
  EXPECT_EQ(extract(run("pdftotext -layout '" + pdf + "' -")).words.size(), 20u);
  EXPECT_TRUE(failures.empty());
}

}  // namespace
