// Print jobs through the PDF queue, read back with poppler's pdftotext and pdfinfo; the abort
// dialog's page numbers, cancelling, a refused job start; the platform's printer fonts.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include <sys/stat.h>

#include "platform/os/tests/tiny_filesystem.h"
#include "print/Printer.h"
#include "print/tests/printtest.h"
#include "resources/dialogs_print.h"

namespace {

// At the defaults (A4 at 300 pels per inch, margins 25/25/25/15 mm, IPAGothic 10 points,
// single spacing): cell and line height 41 pels, the first baseline at 3507 - 295 - 41 = 3171,
// and a new page once a baseline would be at or below 177: 74 lines a page.
constexpr int linesPerPage = 74;
// IPAGothic is fixed-pitch: an ASCII character advances half the em of 42 pels. From the left
// margin at 295 the right limit 2185 is reached after 90 characters, so the 91st stays.
constexpr int charactersPerLine = 91;

std::mutex pagesLock;
std::vector<std::string> pagesShown;
PFNWP pageFieldProc = nullptr;

// Records every text the job writes into the abort dialog's page field.
MRESULT EXPENTRY pageField(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_SETWINDOWPARAMS) {
    auto* p = static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1));
    if (p && (p->fsStatus & WPM_TEXT) && p->pszText) {
      std::lock_guard lock(pagesLock);
      pagesShown.emplace_back(p->pszText, p->cchText);
    }
  }
  return pageFieldProc(hwnd, msg, mp1, mp2);
}

class JobTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    storeFont();
    client = makeClient();
    printer = std::make_unique<Printer>(client);
    std::lock_guard lock(pagesLock);
    pagesShown.clear();
  }
  void TearDown() override {
    printer.reset();
    PrintTest::TearDown();
  }
  // The abort dialog as the user sees it: its page field watched; then, when cancelAtPage is
  // set, "中  断" pressed once that page is shown.
  void answerAbortDialog(const char* cancelAtPage = nullptr) {
    pm::automation::answerDialog([this, cancelAtPage](HWND d) {
      abortTitle.resize(64);
      abortTitle.resize(WinQueryWindowText(d, 64, abortTitle.data()));
      HWND field = WinWindowFromID(d, DID_ABORT_PAGE);
      pageFieldProc = WinSubclassWindow(field, pageField);
      if (!cancelAtPage) return;
      pm::automation::grabToPng(d, "dialog-abort.png");  // for a look by eye
      EXPECT_TRUE(wait([&] {
        std::lock_guard lock(pagesLock);
        return std::find(pagesShown.begin(), pagesShown.end(), cancelAtPage) != pagesShown.end();
      }, 10000));
      EXPECT_TRUE(pm::automation::click(WinWindowFromID(d, DID_CANCEL)));
    });
  }
  std::string onlyPdf() {
    std::vector<std::string> files = pdfFiles();
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? "" : pdfDir + "/" + files[0];
  }
  static std::string lines(int from, int count) {
    std::string text;
    for (int i = from; i < from + count; ++i) text += "Line " + std::to_string(i) + " 日本語\r\n";
    return text;
  }
  HWND client = 0;
  std::unique_ptr<Printer> printer;
  std::string abortTitle;
};

TEST_F(JobTest, ThreePagesThroughThePdfQueue) {
  std::string text = lines(1, linesPerPage * 2 + 10) + std::string(100, 'x') + "\r\nEnd";
  answerAbortDialog();
  EXPECT_EQ(printer->print(text.c_str()), 0);
  EXPECT_EQ(abortTitle, "印刷中．．．");
  {
    std::lock_guard lock(pagesLock);
    EXPECT_EQ(pagesShown, (std::vector<std::string>{"1", "2", "3"}));
  }
  std::string pdf = onlyPdf();
  EXPECT_EQ(pdf.rfind(".pdf"), pdf.size() - 4);
  EXPECT_NE(pdf.find("PMZedrin-"), std::string::npos);
  EXPECT_NE(run("pdfinfo '" + pdf + "'").find("Pages:           3"), std::string::npos);
  // pdftotext writes UTF-8.
  std::string out = run("pdftotext -layout '" + pdf + "' -");
  // Page 1 ends with line 74, page 2 begins with line 75.
  std::string page1 = out.substr(0, out.find('\f'));
  EXPECT_NE(page1.find(u8"Line 74 日本語"), std::string::npos);
  EXPECT_EQ(page1.find("Line 75 "), std::string::npos);
  std::string page2 = out.substr(out.find('\f') + 1);
  EXPECT_EQ(page2.find(u8"Line 75 日本語"), page2.find_first_not_of(" \n"));
  // The long line breaks after the character that passed the right margin.
  EXPECT_NE(out.find(std::string(charactersPerLine, 'x') + "\n"), std::string::npos);
  EXPECT_NE(out.find("\n" + std::string(100 - charactersPerLine, 'x') + "\n"), std::string::npos);
  EXPECT_NE(out.find("End"), std::string::npos);
  EXPECT_TRUE(failures.empty());
}

TEST_F(JobTest, TextEndingOnTheBottomLimitEndsWithAnEmptyPage) {
  answerAbortDialog();
  EXPECT_EQ(printer->print(lines(1, linesPerPage).c_str()), 0);
  std::string pdf = onlyPdf();
  EXPECT_NE(run("pdfinfo '" + pdf + "'").find("Pages:           2"), std::string::npos);
  std::lock_guard lock(pagesLock);
  EXPECT_EQ(pagesShown, (std::vector<std::string>{"1", "2"}));
}

TEST_F(JobTest, CancelStopsTheJobAndLeavesNoFile) {
  std::string text = lines(1, linesPerPage * 300);
  answerAbortDialog("2");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(printer->print(text.c_str()), 0);
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(pdfFiles().empty());  // neither a PDF nor its temporary file
  {
    std::lock_guard lock(pagesLock);
    ASSERT_FALSE(pagesShown.empty());
    EXPECT_LT(std::stoi(pagesShown.back()), 300);  // the job stopped: no further page begun
  }
  EXPECT_LT(seconds, 30.0);
  // The print window's settings work again afterwards, and the next job prints.
  EXPECT_FALSE(printer->jobRunning());
  answerAbortDialog();
  EXPECT_EQ(printer->print("again"), 0);
  EXPECT_EQ(pdfFiles().size(), 1u);
  EXPECT_TRUE(failures.empty());
}

TEST_F(JobTest, RefusedJobStartReturnsTheEscapesAnswer) {
  setenv("KAPO_PDF_DIR", (dir + "/missing/directory").c_str(), 1);
  answerAbortDialog();
  EXPECT_EQ(printer->print("text"), DEVESC_ERROR);
  EXPECT_TRUE(pdfFiles().empty());
  // No message box: the only modal window was the abort dialog.
  auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].id, static_cast<ULONG>(DLG_PRINT_ABORT));
  EXPECT_TRUE(failures.empty());
}

TEST_F(JobTest, AJobThatFailsOnAFullDiskLeavesNoFileAndNoMessage) {
  TinyFileSystem disk(64 * 1024);
  if (!disk.available()) GTEST_SKIP() << "no file system can be mounted here";
  disk.fill();
  pdfDir = disk.path("pdf");
  ASSERT_EQ(mkdir(pdfDir.c_str(), 0700), 0);
  setenv("KAPO_PDF_DIR", pdfDir.c_str(), 1);
  answerAbortDialog();
  // The job tells nothing of the failed end of its document.
  printer->print(lines(1, linesPerPage * 3).c_str());
  EXPECT_TRUE(pdfFiles().empty());  // neither a PDF nor its temporary file
  auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].id, static_cast<ULONG>(DLG_PRINT_ABORT));
}

TEST_F(JobTest, APrintedFileGetsTheUsersDefaultMode) {
  for (mode_t mask : {022, 077}) {
    const mode_t before = umask(mask);
    answerAbortDialog();
    EXPECT_EQ(printer->print("text"), 0);
    umask(before);
    const std::string pdf = onlyPdf();
    struct stat st {};
    ASSERT_EQ(stat(pdf.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    std::remove(pdf.c_str());
  }
}

// The words of a PDF with their boxes in points from the top left, page by page.
struct Word {
  int page;
  double xMin, yMin;
  std::string text;  // UTF-8
};
std::vector<Word> pdfWords(const std::string& bbox) {
  std::vector<Word> words;
  int page = 0;
  std::istringstream in(bbox);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("<page ") != std::string::npos) ++page;
    size_t at = line.find("<word ");
    if (at == std::string::npos) continue;
    Word w{page, 0, 0, ""};
    std::sscanf(line.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\"", &w.xMin, &w.yMin);
    size_t from = line.find('>', at) + 1;
    w.text = line.substr(from, line.find("</word>") - from);
    words.push_back(w);
  }
  return words;
}

TEST_F(JobTest, PaperIsTheChosenForm) {
  struct Case {
    const char* form;
    double width, height;  // points
  } cases[] = {{"A3", 841.9, 1190.6}, {"A5", 419.5, 595.3}, {"Letter", 612.3, 790.9}};
  for (const Case& c : cases) {
    storeString("SPOOL_FORM", c.form);
    printer = std::make_unique<Printer>(client);
    ASSERT_STREQ(printer->currentForm()->szFormname, c.form);
    answerAbortDialog();
    EXPECT_EQ(printer->print(lines(1, 148).c_str()), 0) << c.form;
    std::string pdf = onlyPdf();
    std::string info = run("pdfinfo '" + pdf + "'");
    double w = 0, h = 0;
    size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos);
    std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h);
    EXPECT_NEAR(w, c.width, 1.0) << c.form;
    EXPECT_NEAR(h, c.height, 1.0) << c.form;
    // Every line, in order, the first one 25 mm (71 points) from the paper's top.
    std::vector<Word> words = pdfWords(run("pdftotext -bbox '" + pdf + "' -"));
    std::vector<int> numbers;
    for (size_t i = 0; i + 1 < words.size(); ++i)
      if (words[i].text == "Line") numbers.push_back(std::atoi(words[i + 1].text.c_str()));
    std::vector<int> all(148);
    for (int i = 0; i < 148; ++i) all[i] = i + 1;
    EXPECT_EQ(numbers, all) << c.form;
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words[0].page, 1);
    EXPECT_NEAR(words[0].yMin, 71, 6) << c.form;
    EXPECT_NEAR(words[0].xMin, 71, 3) << c.form;
    std::filesystem::remove(pdf);
  }
}

TEST_F(JobTest, LineEndingJustPastTheLimitGetsNoEmptyLine) {
  // 12 points: a 50-pel box, so 38 full-width characters (76 bytes) pass the right limit
  // with the last one, a common log width.
  storeFont("IPAGothic", 12);
  printer = std::make_unique<Printer>(client);
  std::string full, longer;
  for (int i = 0; i < 38; ++i) full += "あ";
  longer = full + "い";
  std::string text = full + "\r\n" + full + "\r\n" + longer + "\r\nEnd\r\n";
  answerAbortDialog();
  EXPECT_EQ(printer->print(text.c_str()), 0);
  std::vector<Word> words = pdfWords(run("pdftotext -bbox '" + onlyPdf() + "' -"));
  ASSERT_EQ(words.size(), 5u);
  EXPECT_EQ(words[3].text, u8"い");  // the longer line still broken
  EXPECT_EQ(words[4].text, "End");
  // One line height (12 points) between the lines: no empty line after any of them.
  for (int i = 1; i < 5; ++i) EXPECT_NEAR(words[i].yMin - words[i - 1].yMin, 12, 1.5) << i;
}

TEST_F(JobTest, JobsNeverReplaceEarlierFiles) {
  for (int i = 1; i <= 3; ++i) {
    std::ofstream keep(pdfDir + "/PMZedrin-" + std::to_string(i) + ".pdf");
    keep << "kept";
  }
  for (int i = 0; i < 2; ++i) {
    answerAbortDialog();
    EXPECT_EQ(printer->print("a job"), 0);
  }
  EXPECT_EQ(pdfFiles().size(), 5u);
  for (int i = 1; i <= 3; ++i) {
    std::ifstream kept(pdfDir + "/PMZedrin-" + std::to_string(i) + ".pdf");
    std::string content;
    kept >> content;
    EXPECT_EQ(content, "kept");
  }
}

TEST_F(JobTest, PrinterFontsAndDeviceHandles) {
  const char* queue = SPL_PDF_QUEUE;
  DEVOPENSTRUC data{};
  data.pszLogAddress = const_cast<PSZ>(queue);
  data.pszDriverName = const_cast<PSZ>("PDF");
  data.pszDataType = const_cast<PSZ>("PM_Q_STD");
  HDC dc = DevOpenDC(hab, OD_INFO, "*", 4, reinterpret_cast<PDEVOPENDATA>(&data), 0);
  ASSERT_NE(dc, 0u);
  LONG res[2] = {0, 0};
  EXPECT_TRUE(DevQueryCaps(dc, CAPS_HORIZONTAL_FONT_RES, 2, res));
  EXPECT_EQ(res[0], 300);
  EXPECT_EQ(res[1], 300);
  HCINFO forms[10];
  LONG n = DevQueryHardcopyCaps(dc, 0, 10, forms);
  ASSERT_GE(n, 5);
  EXPECT_STREQ(forms[0].szFormname, "A4");
  EXPECT_TRUE(forms[0].flAttributes & HCAPS_CURRENT);
  EXPECT_GT(forms[0].xLeftClip, 0);
  EXPECT_LT(forms[0].xRightClip, forms[0].cx);
  SIZEL page{0, 0};
  HPS ps = GpiCreatePS(hab, dc, &page, PU_PELS | GPIA_ASSOC);
  ASSERT_NE(ps, 0u);
  FATTRS attrs{};
  std::strcpy(attrs.szFacename, "IPAMincho");
  EXPECT_EQ(GpiCreateLogFont(ps, nullptr, 1, &attrs), FONT_MATCH);
  std::strcpy(attrs.szFacename, "No Such Font");
  EXPECT_EQ(GpiCreateLogFont(ps, nullptr, 2, &attrs), FONT_DEFAULT);
  FONTMETRICS metrics;
  EXPECT_TRUE(GpiQueryFontMetrics(ps, sizeof metrics, &metrics));
  EXPECT_EQ(metrics.sNominalPointSize, 100);
  // Positions: a trail byte at its lead byte's, the end after the last character.
  const char* text = "a日b";
  POINTL pos[5];
  POINTL start{100, 200};
  GpiMove(ps, &start);
  EXPECT_TRUE(GpiQueryCharStringPos(ps, 0, 4, text, nullptr, pos));
  EXPECT_EQ(pos[0].x, 100);
  EXPECT_EQ(pos[1].x, pos[2].x);
  EXPECT_EQ(pos[3].x - pos[1].x, 2 * (pos[1].x - pos[0].x));  // full width is twice half
  EXPECT_GT(pos[4].x, pos[3].x);
  EXPECT_EQ(pos[4].y, 200);
  // Handles are never reused: calls on closed ones fail.
  EXPECT_TRUE(GpiAssociate(ps, 0));
  EXPECT_TRUE(GpiDestroyPS(ps));
  EXPECT_EQ(DevCloseDC(dc), DEV_OK);
  EXPECT_FALSE(GpiSetColor(ps, CLR_RED));
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INV_HPS);
  EXPECT_EQ(DevCloseDC(dc), DEV_ERROR);
  EXPECT_FALSE(DevQueryCaps(dc, CAPS_HORIZONTAL_FONT_RES, 2, res));
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INV_HDC);
  HDC again = DevOpenDC(hab, OD_INFO, "*", 4, reinterpret_cast<PDEVOPENDATA>(&data), 0);
  EXPECT_NE(again, dc);
  DevCloseDC(again);
  // An unknown queue opens nothing.
  data.pszLogAddress = const_cast<PSZ>("NO_SUCH_QUEUE");
  EXPECT_EQ(DevOpenDC(hab, OD_INFO, "*", 4, reinterpret_cast<PDEVOPENDATA>(&data), 0), 0u);
}

TEST_F(JobTest, AdvancesFollowTheExactCharacterBox) {
  // 10.5 points at 300 pels per inch and at the preview's 29 % and 30 %, and 10 points.
  const double boxes[] = {43.75, 13.125, 12.6875, 41.6666};
  HDC dc = 0;
  {
    DEVOPENSTRUC data{};
    data.pszLogAddress = const_cast<PSZ>(SPL_PDF_QUEUE);
    data.pszDriverName = const_cast<PSZ>("PDF");
    dc = DevOpenDC(hab, OD_INFO, "*", 3, reinterpret_cast<PDEVOPENDATA>(&data), 0);
  }
  SIZEL page{0, 0};
  HPS ps = GpiCreatePS(hab, dc, &page, PU_PELS | GPIA_ASSOC);
  FATTRS attrs{};
  std::strcpy(attrs.szFacename, "IPAGothic");
  ASSERT_EQ(GpiCreateLogFont(ps, nullptr, 1, &attrs), FONT_MATCH);
  ASSERT_TRUE(GpiSetCharSet(ps, 1));
  std::string full, half(80, 'x');
  for (int i = 0; i < 40; ++i) full += "字";
  for (double box : boxes) {
    SIZEF size{static_cast<FIXED>(box * 65536), static_cast<FIXED>(box * 65536)};
    GpiSetCharBox(ps, &size);
    POINTL pos[81];
    POINTL origin{0, 0};
    GpiMove(ps, &origin);
    GpiQueryCharStringPos(ps, 0, 80, full.c_str(), nullptr, pos);
    EXPECT_EQ(pos[80].x, std::lround(40 * box)) << box;
    GpiQueryCharStringPos(ps, 0, 80, half.c_str(), nullptr, pos);
    EXPECT_EQ(pos[80].x, std::lround(40 * box)) << box;
  }
  GpiDestroyPS(ps);
  DevCloseDC(dc);
}

TEST_F(JobTest, SpoolerListsThePdfQueueAndTheDefault) {
  ULONG returned = 0, total = 0, needed = 0;
  EXPECT_EQ(SplEnumQueue(nullptr, 4, nullptr, 0, &returned, &total, &needed, nullptr),
            static_cast<SPLERR>(NERR_BufTooSmall));
  std::vector<char> buffer(needed);
  EXPECT_EQ(SplEnumQueue(nullptr, 4, buffer.data(), needed - 1, &returned, &total, &needed, nullptr),
            static_cast<SPLERR>(ERROR_MORE_DATA));
  ASSERT_EQ(SplEnumQueue(nullptr, 4, buffer.data(), needed, &returned, &total, &needed, nullptr), 0u);
  ASSERT_EQ(returned, 1u);  // CUPS out of reach: the PDF queue alone
  auto* q = reinterpret_cast<PRQINFO3*>(buffer.data());
  EXPECT_STREQ(q->pszName, SPL_PDF_QUEUE);
  EXPECT_STREQ(q->pszDriverName, "PDF.PDF");
  ASSERT_NE(q->pDriverData, nullptr);
  char name[64] = "";
  PrfQueryProfileString(HINI_PROFILE, "PM_SPOOLER", "QUEUE", "", name, sizeof name);
  EXPECT_STREQ(name, SPL_PDF_QUEUE ";");
  EXPECT_EQ(SplQueryQueue(nullptr, "NO_SUCH_QUEUE", 3, nullptr, 0, &needed),
            static_cast<SPLERR>(NERR_QNotFound));
  char kanji[] = "日本";
  EXPECT_EQ(WinNextChar(hab, 0, kanji, kanji), kanji + 2);
  EXPECT_EQ(WinNextChar(hab, 932, kanji, kanji + 2), kanji + 4);
}

}  // namespace
